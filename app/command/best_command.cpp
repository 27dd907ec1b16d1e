#include "app/command/best_command.h"

#include <optional>
#include <string>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/command/run_span.h"
#include "app/command/table_command.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "platform/output_file.h"
#include "platform/user_message.h"
#include "report/best_days.h"

int runBestCommand(const BestRequest& request) {
    return commandOutcome([&] {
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
        OutputFile output("-");
        if (request.format == "csv")
            writeBestDaysCsv(output.stream(), days);
        else if (request.format == "json")
            writeBestDaysJson(output.stream(), place, days);
        else
            writeBestDaysText(output.stream(), place, days, *first, *last);
        output.commit();
        return exitStatus::success;
    });
}
