#include "app/plan_days.h"

#include "app/export_place.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "platform/unattended_platform.h"
#include "report/day_series.h"
#include "session/session.h"
#include "ui/run_hooks.h"

int daysOfPlan(const RunPlan& plan, CalendarDate first) {
    const CalendarDate last = plan.lastDay ? *plan.lastDay : lastDayOfMonthAfter(first, plan.months);
    return static_cast<int>(computeDayNumber(last.month, last.year, last.day) -
                            computeDayNumber(first.month, first.year, first.day)) +
           1;
}

void walkPlanDays(const RunPlan& plan, GlanceParts parts, RunHooks& hooks,
                  const std::function<void(const ExportPlace&)>& begin,
                  const std::function<void(const DayRecord&)>& take) {
    ForwardingPrinter noPrinter([](std::string_view) {});
    UnattendedPlatform unattended(noPrinter, plan.start);
    Platform& platform = unattended.platform();
    SessionState session;
    const HooksInUse inUse(session, hooks);
    RunPlan days = plan;
    days.withMoonset = true;
    setUpRun(session, platform, days);
    session.options.withPeriodList = true;
    CalendarDate first = plan.start;
    if (plan.period == ReportPeriod::Monthly) first.day = 1;
    begin(exportPlaceOf(session, plan.place));
    walkDaysAtAGlance(
        session, first.year, first.month, first.day, daysOfPlan(plan, first), parts,
        [&](int done, int total) { hooks.dayBegins(session, platform, done, total); },
        [&](const DayResult& result, const DayGlance& glance) { take(dayRecordOf(result, glance)); });
}
