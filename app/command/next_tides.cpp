/*
 * Finds the first high and low water at or after a moment and adds them to an answer already
 * written as text or JSON. nextTidesOf gets the tide rows around the moment and picks two of them;
 * withNextTides then either appends the sentence of nextTideLine or puts the same facts into the
 * JSON document. Heights keep the unit and datum of the report they came from.
 */
#include "app/command/next_tides.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/command/tides_command.h"
#include "astro/calendar.h"
#include "report/glance_texts.h"

namespace {

CalendarDate dateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return CalendarDate{static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(date.year())};
}

nlohmann::ordered_json nextTideJson(const std::optional<TideReportRow>& row) {
    // A missing turn becomes JSON null, so the member stays present.
    if (!row) return nullptr;
    // Heights keep three decimals at most: 3.93742 becomes 3.937.
    return {{"time", tideInstantText(row->utcSeconds, row->utcOffsetSeconds)},
            {"height", std::round(row->height * 1000) / 1000}};
}

}  // namespace

NextTides nextTidesOf(const RunPlace& place, double withinKilometres, std::chrono::sys_seconds now,
                      const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    const CalendarDate yesterday = dateOf(std::chrono::floor<std::chrono::days>(now) - std::chrono::days{1});
    NextTides next{tidesBesideRun(place, withinKilometres, yesterday, 4, tides, zones), std::nullopt, std::nullopt};
    for (const TideReportRow& row : next.report.rows) {
        // A turn at exactly the moment still counts as next.
        if (row.utcSeconds < now.time_since_epoch().count()) continue;
        std::optional<TideReportRow>& first = row.high ? next.high : next.low;
        // The first match in row order stays, so the rows must run forward in time.
        if (!first) first = row;
    }
    return next;
}

std::string nextTideLine(const NextTides& next) {
    const auto one = [&](const char* what, const std::optional<TideReportRow>& row) {
        if (!row) return std::string(what) + " none";
        char height[32];
        std::snprintf(height, sizeof height, " %.2f ", row->height);
        const std::string instant = tideInstantText(row->utcSeconds, row->utcOffsetSeconds);
        const std::int64_t local = row->utcSeconds + row->utcOffsetSeconds;
        // The double remainder keeps the minute of the day from 0 to 1439 before 1970 too: a local
        // second of -60 gives 86340, minute 1439.
        const int minutes = static_cast<int>((local % 86400 + 86400) % 86400 / 60);
        return std::string(what) + " " + instant.substr(0, 10) + " " + clockWords(minutes) + height +
               next.report.unitSymbol;
    };
    return one("Next high water", next.high) + ", " + one("low water", next.low) + " above " + next.report.datum +
           " at " + tideStationLine(next.report) + "\n";
}

std::string withNextTides(const std::string& answer, bool json, const NextTides& next) {
    if (!json) return answer + nextTideLine(next);
    // The ordered type keeps the members in the order they were written; text that is not JSON
    // makes parse throw.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(answer);
    document["tides"] = {{"station", tideStationLine(next.report)}, {"unit", next.report.unitSymbol},
                         {"datum", next.report.datum}, {"next_high", nextTideJson(next.high)},
                         {"next_low", nextTideJson(next.low)}};
    return document.dump(2) + "\n";
}
