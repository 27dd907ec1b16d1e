#include "app/command/now_command.h"

#include <string>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "platform/output_file.h"
#include "platform/user_message.h"
#include "report/now_glance.h"

namespace {

// Days looked at around the moment: from the day before its date in UTC
// (the place's date may be a day behind) to this many days after it (the
// next principal phase comes within eight days).
constexpr int daysAfter = 9;

CalendarDate dateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return CalendarDate{static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(date.year())};
}

}  // namespace

int runNowCommand(const NowRequest& request, std::chrono::sys_seconds now) {
    return commandOutcome([&] {
        const std::chrono::sys_days today = std::chrono::floor<std::chrono::days>(now);
        RunPlan plan;
        plan.place = request.place;
        plan.start = dateOf(today - std::chrono::days{1});
        plan.lastDay = dateOf(today + std::chrono::days{daysAfter});
        if (!planInDayNumberRange(plan))
            throw CommandFailure{exitStatus::usage,
                                 "the clock's date lies outside 1900-03-01 to 2100-02-25, the days the tables hold"};
        for (const std::string& note : request.notes) tellUser(note);
        CommandHooks hooks;
        ExportPlace place;
        std::vector<DayRecord> days;
        walkPlanDays(
            plan, GlanceParts{false, true}, hooks, [&](const ExportPlace& p) { place = p; },
            [&](const DayRecord& record) { days.push_back(record); });
        hooks.finish();
        const NowGlance glance = nowGlanceOf(days, now);
        OutputFile output("-");
        if (request.format == "json")
            writeNowJson(output.stream(), place, glance);
        else
            writeNowText(output.stream(), place, glance);
        output.commit();
        return exitStatus::success;
    });
}
