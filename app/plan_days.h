// app/plan_days.h: the days of a run plan as day records, for the data
// formats and the commands that look at days.
#pragma once

#include <functional>

#include "astro/sky/day_glance.h"
#include "report/data_exports.h"
#include "report/day_record.h"
#include "platform/system_date.h"

class RunHooks;
struct RunPlan;

// The days from `first` to the plan's last day (its last day asked for, or
// the end of its last month), both counted.
int daysOfPlan(const RunPlan& plan, CalendarDate first);

// Sets a session up for `plan` (a failure there is the hooks' or throws
// before anything is told), tells `begin` the run's place, then walks the
// plan's days from its start (a monthly plan from the first of the month)
// with the day step, each day's glance worked out as `parts` asks, and
// hands each day's record to `take` as it is computed; the hooks are told
// of each day as it begins.
void walkPlanDays(const RunPlan& plan, GlanceParts parts, RunHooks& hooks,
                  const std::function<void(const ExportPlace&)>& begin,
                  const std::function<void(const DayRecord&)>& take);
