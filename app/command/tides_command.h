// app/command/tides_command.h: the `tides` command carried out.
#pragma once

#include <functional>

#include "app/command/tides_request.h"
#include "app/places/run_place.h"
#include "report/tide_report.h"

class TideStations;
class TimeZoneDatabase;

// Tells the high and low waters the request asks for (or lists the stations
// of --stations) in its format, on the clock of the request's place (its
// zone), else of the station. Returns the exit status: 0; 1 for a place with
// no station within reach (the message names the nearest and its distance),
// a station name that matches none, a --stations query that matches none;
// 64 for a station name that matches several (they are named); 66 when the
// database cannot be read; 73 and 74 for an output that cannot be made or
// written.
// The high and low waters of the request's days at its station (by name or
// the nearest to its place), on the clock of its place's zone, else of the
// station. Throws CommandFailure (1) for a place with no station within
// reach, a name of no station or a year the database does not predict, (64)
// for a name of several stations.
TideReport tideReportOf(const TidesRequest& request, const TideStations& stations, const TimeZoneDatabase& zones);

// The tides of `days` days from `start` at the station nearest `place`, for
// the --tides of another command: the place must be the user's own, and the
// stations are opened from `tides`. Throws CommandFailure: 64 for a state or
// the preset place, 66 when the stations cannot be read, and as
// tideReportOf.
TideReport tidesBesideRun(const RunPlace& place, double withinKilometres, CalendarDate start, int days,
                          const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones);

int runTidesCommand(const TidesRequest& request, const TideStations& stations, const TimeZoneDatabase& zones);
