#include "astro/day_step.h"

#include "app/session.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "astro/ephemeris.h"
#include "astro/moon_phase.h"
#include "astro/rise_transit.h"
#include "astro/solunar.h"

void clearCarriedDayResults(SessionState& session) {
    session.dayMark.clear();
    session.moonriseText.clear();
    session.moonUpText.clear();
    session.moonDownText.clear();
    session.dstChangeMark = 0;
    session.dstInEffect = 0;
}

void seedMonth(SessionState& session) {
    session.monthLength =
        static_cast<float>(monthLengthOf(static_cast<int>(session.currentMonth), static_cast<int>(session.currentYear)));
    const DailyElements e = computeDailyElements(session.dayNumber);
    session.moonRaToday = e.moonRaDegrees;
    session.moonRaNext = e.moonRaDegrees;
    session.siderealNext = e.siderealDegrees;
    session.siderealToday = static_cast<float>(e.siderealDegrees);
    session.moonLongitude = e.moonLongitude;
    session.sunLongitude = e.sunLongitude;
}

void startDaysAt(SessionState& session, int year, int month, int day) {
    session.currentYear = static_cast<float>(year);
    session.currentMonth = static_cast<float>(month);
    session.dayOfMonth = static_cast<float>(day);
    session.dayNumber = computeDayNumber(month, year, day);
    seedMonth(session);
}

void beginDay(SessionState& session) {
    session.weekday = static_cast<float>(weekdayOf(session.dayNumber));
    computeSolunarOffset(session);
}

void computeDayResults(SessionState& session) {
    applyDaylightSavingRule(session);
    // The next day's elements depend on nothing of today's: worked out here,
    // beside the sun's times, the processor overlaps their sines.
    const DailyElements next = computeDailyElements(session.dayNumber + 1);
    computeSunTimes(session);
    computeMoonTimes(session);
    session.dayNumber = session.dayNumber + 1;
    session.moonRaNext = next.moonRaDegrees;
    session.siderealNext = next.siderealDegrees;
    session.moonLongitude = next.moonLongitude;
    session.sunLongitude = next.sunLongitude;
    computeSolunarPeriods(session);
    computeDayMark(session);
}

void computeDay(SessionState& session) {
    beginDay(session);
    computeDayResults(session);
}

void handOverToNextDay(SessionState& session) {
    session.moonRaToday = session.moonRaNext;
    session.siderealToday = static_cast<float>(session.siderealNext);
}

void moveToNextDay(SessionState& session) {
    handOverToNextDay(session);
    session.dayOfMonth = session.dayOfMonth + 1;
    if (session.dayOfMonth > session.monthLength) {
        session.dayOfMonth = 1;
        advanceMonth(session);
        seedMonth(session);
    }
}
