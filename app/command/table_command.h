// app/command/table_command.h: a `table` command carried out: the run
// computed unattended and written in the format asked for.
#pragma once

#include "app/command/table_request.h"

#include <functional>

class TideStations;
class TimeZoneDatabase;
struct RunPlan;
struct RunSpan;

// The run plan of the request over its span: the place, the period, the
// printer with the marks the format prints, the dates, the tips and the
// output.
RunPlan planOf(const TableRequest& request, const RunSpan& span);

// Computes the run the request describes through the run plan and the day
// loop or the day series, streams it into the request's output, which takes
// the place of the file only when the whole run is written, and returns the
// exit status; a refusal's message goes to standard error.
// With --tides, the high and low waters come from `tides` on the clock of
// the place's zone from `zones`.
int runTableCommand(const TableRequest& request, const std::function<const TideStations&()>& tides = {},
                    const TimeZoneDatabase* zones = nullptr);
