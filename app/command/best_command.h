// app/command/best_command.h: a `best` command carried out: the days of
// its range rated and the best of them written to standard output.
#pragma once

#include <chrono>
#include <functional>

#include "app/command/glance_requests.h"

class TideStations;
class TimeZoneDatabase;

// Computes the request's days through the run plan and the day step with
// the moon's glance, ranks them by rating and writes the best in the
// request's format; returns the exit status (a refusal's message goes to
// standard error).
// With --tides, the next high and low water after `now` come from `tides` on
// the clock of the place's zone from `zones`, as `now --tides` names them.
int runBestCommand(const BestRequest& request, std::chrono::sys_seconds now = {},
                   const std::function<const TideStations&()>& tides = {}, const TimeZoneDatabase* zones = nullptr);
