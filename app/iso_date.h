// app/iso_date.h: dates and months written as ISO 8601 (2027-06-14,
// 2027-06), as the command line and the server read and write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_date.h"

// Why the days asked for cannot be made: outside the day numbers' range.
inline constexpr std::string_view dayNumberRangeText = "the tables hold dates from 1900-03-01 to 2100-02-25";

// YYYY-MM-DD, four-digit year; none when the text is not of that form or not
// a date of the calendar.
std::optional<CalendarDate> readIsoDate(const std::string& text);

// The length of the month a text of the form YYYY-MM-DD names when its day is
// past that month's end (2027-02-30: 28); none for any other text.
std::optional<int> monthLengthOfIsoDate(const std::string& text);

// Why `text` is no date: "there is no such day (that month has 28 days)" for
// a day past its month's end, else "give a date as YYYY-MM-DD".
std::string isoDateRefusal(const std::string& text);

// YYYY-MM, four-digit year, month 01 to 12: the first day of that month;
// none for any other text.
std::optional<CalendarDate> readIsoMonth(const std::string& text);

// 2027-06-14.
std::string isoDateText(CalendarDate date);

// 2027-06.
std::string isoMonthText(CalendarDate date);
