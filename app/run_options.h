// app/run_options.h: the single-key questions that fix how a run is produced.
#pragma once

#include "session/session.h"

class Printer;
struct Platform;

// Daily, weekly or monthly: reportPeriod and tableLayout.
void askPeriod(SessionState& session, Platform& platform);
// Screen or printer: outputDevice, the three mark characters, and for the
// printer its line width of 78.
void askDevice(SessionState& session, Platform& platform);
// The device's answer without the question.
void chooseDevice(SessionState& session, Printer& printer, OutputDevice device);
// Tips or not (not asked for monthly runs): tipsWanted, and the tip menu.
void askTips(SessionState& session, Platform& platform);
