#include "app/command/now_command.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/command/tides_command.h"
#include "app/places/place.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "platform/output_file.h"
#include "platform/user_message.h"
#include "report/glance_texts.h"
#include "report/now_glance.h"

namespace {

// Days looked at around the moment: from the day before its date in UTC
// (the place's date may be a day behind) to this many days after it (the
// next principal phase comes within eight days), each within the days the
// tables hold.
constexpr int daysAfter = 9;

constexpr std::string_view outsideTheTables = "1900-03-01 to 2100-02-25, the days the tables hold";

bool held(CalendarDate date) { return dateInDayNumberRange(date.year, date.month, date.day); }

CalendarDate dateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return CalendarDate{static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(date.year())};
}

// The next high and low water after `now` at the station nearest the
// request's own place. Throws CommandFailure.
struct NextTides {
    TideReport report;
    const TideReportRow* high = nullptr;
    const TideReportRow* low = nullptr;
};

NextTides nextTidesOf(const NowRequest& request, std::chrono::sys_seconds now,
                      const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    const CalendarDate yesterday = dateOf(std::chrono::floor<std::chrono::days>(now) - std::chrono::days{1});
    NextTides next{tidesBesideRun(request.place, request.tideStationKilometres, yesterday, 4, tides, zones)};
    for (const TideReportRow& row : next.report.rows) {
        if (row.utcSeconds < now.time_since_epoch().count()) continue;
        const TideReportRow*& first = row.high ? next.high : next.low;
        if (first == nullptr) first = &row;
    }
    return next;
}

nlohmann::ordered_json nextTideJson(const TideReportRow* row) {
    if (row == nullptr) return nullptr;
    return {{"time", tideInstantText(row->utcSeconds, row->utcOffsetSeconds)},
            {"height", std::round(row->height * 1000) / 1000}};
}

// "Next high water 2027-07-04 12:34 p.m. 3.94 ft, low water 2027-07-04 16:45 2.57 ft
// above Mean Lower Low Water at STATION, 0.8 km".
std::string nextTideLine(const NextTides& next) {
    const auto one = [&](const char* what, const TideReportRow* row) {
        if (row == nullptr) return std::string(what) + " none";
        char height[32];
        std::snprintf(height, sizeof height, " %.2f ", row->height);
        const std::string instant = tideInstantText(row->utcSeconds, row->utcOffsetSeconds);
        const std::int64_t local = row->utcSeconds + row->utcOffsetSeconds;
        const int minutes = static_cast<int>((local % 86400 + 86400) % 86400 / 60);
        return std::string(what) + " " + instant.substr(0, 10) + " " + clockWords(minutes) + height +
               next.report.unitSymbol;
    };
    return one("Next high water", next.high) + ", " + one("low water", next.low) + " above " + next.report.datum +
           " at " + tideStationLine(next.report) + "\n";
}

}  // namespace

int runNowCommand(const NowRequest& request, std::chrono::sys_seconds now,
                  const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    return commandOutcome([&] {
        const std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(now);
        RunPlan plan;
        plan.place = request.place;
        if (!held(dateOf(today)))
            throw CommandFailure{exitStatus::usage,
                                 "the clock's date lies outside " + std::string(outsideTheTables)};
        plan.start = held(dateOf(today - std::chrono::days{1})) ? dateOf(today - std::chrono::days{1}) : dateOf(today);
        int after = daysAfter;
        while (!held(dateOf(today + std::chrono::days{after}))) --after;
        plan.lastDay = dateOf(today + std::chrono::days{after});
        for (const std::string& note : request.notes) tellUser(note);
        CommandHooks hooks;
        ExportPlace place;
        std::vector<DayRecord> days;
        walkPlanDays(
            plan, GlanceParts{false, true}, hooks, [&](const ExportPlace& p) { place = p; },
            [&](const DayRecord& record) { days.push_back(record); });
        hooks.finish();
        const Place* own = std::get_if<Place>(&request.place);
        const std::optional<int> offsetNow =
            own != nullptr ? zoneOffsetMinutesAt(own->clock, now.time_since_epoch().count()) : std::nullopt;
        const NowGlance glance = nowGlanceOf(days, now, offsetNow);
        if (glance.today == nullptr)
            throw CommandFailure{exitStatus::usage,
                                 "the moment falls on a date of the place's clock outside " + std::string(outsideTheTables)};
        const std::optional<NextTides> next =
            request.tides ? std::optional(nextTidesOf(request, now, tides, zones)) : std::nullopt;
        std::ostringstream text;
        if (request.format == "json")
            writeNowJson(text, place, glance);
        else
            writeNowText(text, place, glance);
        std::string answer = text.str();
        if (next && request.format == "json") {
            nlohmann::ordered_json document = nlohmann::ordered_json::parse(answer);
            document["tides"] = {{"station", tideStationLine(next->report)}, {"unit", next->report.unitSymbol},
                                 {"datum", next->report.datum}, {"next_high", nextTideJson(next->high)},
                                 {"next_low", nextTideJson(next->low)}};
            answer = document.dump(2) + "\n";
        } else if (next) {
            answer += nextTideLine(*next);
        }
        OutputFile output("-");
        output.write(answer);
        output.commit();
        return exitStatus::success;
    });
}
