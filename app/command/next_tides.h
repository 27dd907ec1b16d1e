// app/command/next_tides.h: the next high and low water after a moment at
// the station nearest a place of the user's own, as `now --tides` and
// `best --tides` name them.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/places/run_place.h"
#include "report/tide_report.h"

class TideStations;
class TimeZoneDatabase;

// The turns from the day before the moment's UTC date to three days after
// it, and the first high and the first low water at or after the moment
// among them (none when the days hold none).
struct NextTides {
    TideReport report;
    std::optional<TideReportRow> high;
    std::optional<TideReportRow> low;
};

// Throws CommandFailure as tidesBesideRun (app/command/tides_command.h).
NextTides nextTidesOf(const RunPlace& place, double withinKilometres, std::chrono::sys_seconds now,
                      const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones);

// "Next high water 2027-07-04 12:34 p.m. 3.94 ft, low water 2027-07-04 4:45 p.m. 2.57 ft
// above Mean Lower Low Water at STATION, 0.8 km" and a line end.
std::string nextTideLine(const NextTides& next);

// `answer` (a command's text, or its JSON object when `json`) with the next
// tides: the text with nextTideLine after it; the JSON with a member
// "tides": {"station", "unit", "datum", "next_high": {"time", "height"} | null,
// "next_low": ...}, written again indented by two blanks.
std::string withNextTides(const std::string& answer, bool json, const NextTides& next);
