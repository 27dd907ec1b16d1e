// app/run_options.h: the single-key questions that fix how a run is produced.
#pragma once

#include <string>

#include "session/session.h"

struct Platform;

// Daily, weekly or monthly?
ReportPeriod askPeriod(Platform& platform);
// Screen or printer?
OutputDevice askDevice(Platform& platform);
// Tips or not (not asked for monthly runs), and then which tip file: its
// name, or empty for no tips.
std::string askTipFile(Platform& platform, ReportPeriod period);
