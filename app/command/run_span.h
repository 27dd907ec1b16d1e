// app/command/run_span.h: the days and months a `table` command covers.
#pragma once

#include "app/command/table_request.h"
#include "app/iso_date.h"

struct RunSpan {
    CalendarDate first;  // the first day (the first of its month for monthly tables)
    CalendarDate last;   // the last day
    int dayCount = 1;    // days from the first to the last, both counted
    int monthCount = 1;  // calendar months the days touch
};

// The longest run: 100 years of days.
inline constexpr int longestRunDays = 36525;

// The span of the request: from its start for its length, or the period's
// natural length (one day for daily pages; the rest of the start month for
// a state and of the month after it for the preset place, as the menus
// give). Throws CommandFailure (usage) for a date outside 1 March 1900 to
// 25 February 2100, an end before the start, or more than 100 years.
RunSpan runSpanOf(const TableRequest& request);
