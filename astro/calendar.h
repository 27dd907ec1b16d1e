// astro/calendar.h: day numbers, month lengths, weekdays and month names.
#pragma once

#include <string>

#include "platform/system_date.h"

struct SessionState;

// The serial day count of a date; 1 January 1980 = 102209. Month 13 stands
// for January of `year` (the caller passes the year that January belongs to).
float computeDayNumber(int month, int year, int day);

// True when year-month-day is a calendar date that computeDayNumber counts
// exactly: from 1 March 1900 to 25 February 2100. Outside it the century
// corrections are uneven (1 January 1900 would be a Saturday, 26 to 28
// February 2100 each a day short), so tables are refused there; every year
// inside has four digits.
bool dateInDayNumberRange(int year, int month, int day);

// 28..31 days, Gregorian leap years.
int monthLengthOf(int month, int year);

// 1 = Sunday .. 7 = Saturday; a day number divisible by 7 is a Sunday.
int weekdayOf(float dayNumber);

// "Jan" .. "Dec" for 1..12.
std::string monthName(int month);

// "Sun" .. "Sat" for 1..7.
std::string weekdayName(int weekday);

// The date `days` days after `date` (fewer than 0: before it), in the
// Gregorian calendar.
CalendarDate dateAfter(CalendarDate date, int days);

// The last day of the month `months` - 1 months after the date's month.
CalendarDate lastDayOfMonthAfter(CalendarDate date, int months);

// The next month: startDay = 1, currentMonth + 1, wrapping into the next
// currentYear after December.
void advanceMonth(SessionState& session);
