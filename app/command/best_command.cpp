#include "app/command/best_command.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/command/next_tides.h"
#include "app/command/run_span.h"
#include "app/command/table_command.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "platform/output_file.h"
#include "platform/user_message.h"
#include "report/best_days.h"

int runBestCommand(const BestRequest& request, std::chrono::sys_seconds now,
                   const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    return commandOutcome([&] {
        if (request.tides && request.format == "csv")
            throw CommandFailure{exitStatus::usage, "--tides goes with --format text or json"};
        const RunPlan plan = planOf(request.range, runSpanOf(request.range));
        for (const std::string& note : request.range.notes) tellUser(note);
        CommandHooks hooks;
        BestDaysRanking ranking(request.top);
        ExportPlace place;
        std::optional<DayRecord> first, last;
        walkPlanDays(
            plan, GlanceParts{false, true}, hooks, [&](const ExportPlace& p) { place = p; },
            [&](const DayRecord& record) {
                ranking.add(record);
                if (!first) first = record;
                last = record;
            });
        hooks.finish();
        const std::vector<BestDay> days = ranking.ranked();
        const std::optional<NextTides> next =
            request.tides ? std::optional(nextTidesOf(request.range.place, request.tideStationKilometres, now, tides,
                                                      zones))
                          : std::nullopt;
        std::ostringstream text;
        if (request.format == "csv")
            writeBestDaysCsv(text, days);
        else if (request.format == "json")
            writeBestDaysJson(text, place, days);
        else
            writeBestDaysText(text, place, days, *first, *last);
        std::string answer = text.str();
        if (next) answer = withNextTides(answer, request.format == "json", *next);
        OutputFile output("-");
        output.write(answer);
        output.commit();
        return exitStatus::success;
    });
}
