// tests/astro/day_driver.h: the day loop's computations for consecutive days.
//
// Calls the computations in the order the day loop does, so that the results
// carried from one day to the next (moon texts, marks, daylight saving) are
// those of a run.
#pragma once

#include "app/session.h"
#include "astro/calendar.h"
#include "astro/day_results.h"
#include "astro/ephemeris.h"
#include "astro/moon_phase.h"
#include "astro/rise_transit.h"
#include "astro/solunar.h"

// The preset place: 86 degrees 11 minutes west, 39 degrees 42 minutes north,
// five hours behind Greenwich, printer marks F, N and >.
inline SessionState presetPlace() {
    SessionState s;
    s.longitude = 86.11f;
    s.latitude = 39.42f;
    s.timeZone = 5;
    s.fullMoonSymbol = 'F';
    s.newMoonSymbol = 'N';
    s.peakDaySymbol = '>';
    return s;
}

// Sets the date and seeds the daily elements as a month iteration starts.
inline void startRunAt(SessionState& s, int year, int month, int day) {
    s.currentYear = static_cast<float>(year);
    s.currentMonth = static_cast<float>(month);
    s.dayOfMonth = static_cast<float>(day);
    s.dayNumber = computeDayNumber(month, year, day);
    s.monthLength = static_cast<float>(monthLengthOf(month, year));
    const DailyElements e = computeDailyElements(s.dayNumber);
    s.moonRaToday = s.moonRaNext = e.moonRaDegrees;
    s.siderealNext = e.siderealDegrees;
    s.moonLongitude = e.moonLongitude;
    s.sunLongitude = e.sunLongitude;
    s.siderealToday = static_cast<float>(s.siderealNext);
}

// All results of the current day; dayNumber then already counts the next day.
inline void computeDay(SessionState& s) {
    s.weekday = static_cast<float>(weekdayOf(s.dayNumber));
    computeSolunarOffset(s);
    computeDayResults(s);
}

// Hands the next day's elements on and moves the date on, into the next month
// after the last day as a weekly table does.
inline void moveToNextDay(SessionState& s) {
    s.moonRaToday = s.moonRaNext;
    s.siderealToday = static_cast<float>(s.siderealNext);
    s.dayOfMonth = s.dayOfMonth + 1;
    if (s.dayOfMonth > s.monthLength) {
        s.dayOfMonth = 1;
        advanceMonth(s);
        reseedDailyElements(s);
    }
}
