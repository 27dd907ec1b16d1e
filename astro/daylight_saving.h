// astro/daylight_saving.h: the daylight-saving rule.
//
// Up to 2006 daylight saving runs from the first Sunday of April to the last
// Sunday of October; from 2007 from the second Sunday of March to the first
// Sunday of November. The begin day is already shifted, the end day no longer.
#pragma once

#include <string_view>

struct SessionState;

// Whether the place of postal code `code` (either letter case) observes
// daylight saving time in `year`: HI and AZ never, IN only from 2006, every
// other code always. The preset place is asked for with the code "IN".
bool observesDaylightSaving(std::string_view code, int year);

// Whether the date lies within the daylight-saving period of its year, given
// the date's weekday (1 = Sunday).
bool withinDaylightSaving(int year, int month, int day, int weekday);

// Whether the date is the day daylight saving begins or ends in its year.
bool isDaylightSavingChangeDay(int year, int month, int day, int weekday);

// The change days of a year: month 1..12 and day of the month of the day
// daylight saving begins and of the day it ends.
struct DaylightSavingDays {
    int beginMonth = 0, beginDay = 0;
    int endMonth = 0, endDay = 0;
};
DaylightSavingDays daylightSavingDaysOf(int year);

// Decides dstInEffect for the current day from its date and marks a change
// day ("*", dstChangeMark); clears the "*" of the day before. Run at the
// start of every day, before its events.
void applyDaylightSavingRule(SessionState& session);
