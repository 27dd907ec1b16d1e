// report/day_series.h: the day results of consecutive days as data records.
#pragma once

#include <functional>
#include <vector>

#include "report/day_record.h"

struct SessionState;

// Told after each computed day: the days done and the days of the series.
using DayProgress = std::function<void(int done, int total)>;

// The records of `dayCount` days from year-month-day on, for the place and
// mark characters in `session`, computed with the day loop's own step and
// order and starting clean as every run does; the session's day fields are
// left as after the last day. A day's times are the minutes its table row
// shows.
std::vector<DayRecord> computeDayRecords(SessionState& session, int year, int month, int day, int dayCount,
                                         const DayProgress& progress = {});

// The exports' record of a day result: its times as the tables show them.
DayRecord dayRecordOf(const DayResult& result);

// The record of the day just computed (after computeDayResults; dayNumber
// already counts the next day).
DayRecord recordOfComputedDay(const SessionState& session);
