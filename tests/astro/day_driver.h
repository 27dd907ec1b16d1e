// tests/astro/day_driver.h: consecutive days from a chosen date, stepped by
// the day step of a run (astro/fixed/day_step.h).
#pragma once

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/fixed/day_step.h"

// The preset place: 86 degrees 11 minutes west, 39 degrees 42 minutes north,
// five hours behind Greenwich, printer marks F, N and >.
inline SessionState presetPlace() {
    SessionState s;
    s.location.longitude = 86.11f;
    s.location.latitude = 39.42f;
    s.location.timeZone = 5;
    s.options.fullMoonSymbol = 'F';
    s.options.newMoonSymbol = 'N';
    s.options.peakDaySymbol = '>';
    return s;
}

// Sets the date and seeds its month as a month iteration starts; the days
// then follow with computeDay and moveToNextDay.
inline void startRunAt(SessionState& s, int year, int month, int day) { startDaysAt(s, year, month, day); }
