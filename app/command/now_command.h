// app/command/now_command.h: a `now` command carried out: the moment at a
// place written to standard output.
#pragma once

#include <functional>

#include <chrono>

#include "app/command/glance_requests.h"

class TideStations;
class TimeZoneDatabase;

// Computes the days around `now` at the request's place (the day before it
// to a week after, enough for the next period and the next principal phase)
// through the run plan and the day step, and writes the moment in the
// request's format; returns the exit status (a refusal's message goes to
// standard error).
// With --tides, the next high and low water come from `tides` on the clock of
// the place's zone from `zones`.
int runNowCommand(const NowRequest& request, std::chrono::sys_seconds now,
                  const std::function<const TideStations&()>& tides = {}, const TimeZoneDatabase* zones = nullptr);
