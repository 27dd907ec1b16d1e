// app/command/run_span.h: the days and months a `table` command covers.
#pragma once

#include "app/command/table_request.h"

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

// YYYY-MM-DD, four-digit year; none when the text is not of that form or not
// a date of the calendar.
std::optional<CalendarDate> readIsoDate(const std::string& text);

// The length of the month a text of the form YYYY-MM-DD names when its day is
// past that month's end (2027-02-30: 28); none for any other text.
std::optional<int> monthLengthOfIsoDate(const std::string& text);
