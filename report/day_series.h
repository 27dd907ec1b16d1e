// report/day_series.h: the day results of consecutive days as data records.
#pragma once

#include <functional>
#include <vector>

#include "astro/sky/day_glance.h"
#include "report/day_record.h"

struct SessionState;

// Told of days done and the days of the series.
using DayProgress = std::function<void(int done, int total)>;

// Computes `dayCount` consecutive days from year-month-day on with the day
// loop's own step and order, starting clean as every run does, and hands each
// day's result to `take`; `begins`, when given, is told of each day as it
// begins (its date and weekday set) with the days done before it.
void walkDays(SessionState& session, int year, int month, int day, int dayCount, const DayProgress& begins,
              const std::function<void(const DayResult&)>& take);

// The same walk with each day's glance (twilight, the moon) worked out as
// `parts` asks, right after the day's results.
void walkDaysAtAGlance(SessionState& session, int year, int month, int day, int dayCount, GlanceParts parts,
                       const DayProgress& begins, const std::function<void(const DayResult&, const DayGlance&)>& take);

// The records of `dayCount` days from year-month-day on, for the place and
// mark characters in `session` (moonset and the list of periods asked for), computed with the day loop's own step and
// order and starting clean as every run does, each with its whole glance
// and rating; the session's day fields are left as after the last day. A
// day's times are the minutes its table row shows.
std::vector<DayRecord> computeDayRecords(SessionState& session, int year, int month, int day, int dayCount,
                                         const DayProgress& progress = {});

// The exports' record of a day result: its times as the tables show them.
DayRecord dayRecordOf(const DayResult& result);

// The same with the day's glance and the rating made from it.
DayRecord dayRecordOf(const DayResult& result, const DayGlance& glance);

// The record of the day just computed (after computeDayResults; dayNumber
// already counts the next day).
DayRecord recordOfComputedDay(const SessionState& session);
