#include "app/command/now_command.h"

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/command/next_tides.h"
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
            request.tides ? std::optional(nextTidesOf(request.place, request.tideStationKilometres, now, tides, zones))
                          : std::nullopt;
        std::ostringstream text;
        if (request.format == "json")
            writeNowJson(text, place, glance);
        else
            writeNowText(text, place, glance);
        std::string answer = text.str();
        if (next) answer = withNextTides(answer, request.format == "json", *next);
        OutputFile output("-");
        output.write(answer);
        output.commit();
        return exitStatus::success;
    });
}
