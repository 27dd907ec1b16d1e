// astro/calendar.h: day numbers, month lengths, weekdays and month names.
#pragma once

#include <string>

struct SessionState;

// The serial day count of a date; 1 January 1980 = 102209. Month 13 stands
// for January of `year` (the caller passes the year that January belongs to).
float computeDayNumber(int month, int year, int day);

// 28..31 days, Gregorian leap years.
int monthLengthOf(int month, int year);

// 1 = Sunday .. 7 = Saturday; a day number divisible by 7 is a Sunday.
int weekdayOf(float dayNumber);

// "Jan" .. "Dec" for 1..12.
std::string monthName(int month);

// "Sun" .. "Sat" for 1..7.
std::string weekdayName(int weekday);

// The next month: startDay = 1, currentMonth + 1, wrapping into the next
// currentYear after December.
void advanceMonth(SessionState& session);
