#include "astro/fixed/day_step.h"

#include <cmath>

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "astro/fixed/ephemeris.h"
#include "astro/fixed/fixed_formula_periods.h"
#include "astro/fixed/moon_phase.h"
#include "astro/sky/own_place_day.h"
#include "astro/fixed/rise_transit.h"
#include "astro/fixed/solunar.h"

void clearCarriedDayResults(SessionState& session) {
    DayResult& result = session.day.result;
    result.mark = DayMarkKind::None;
    result.moonrise = {};
    result.moonUpperTransit = {};
    result.moonLowerTransit = {};
    session.day.dayMark.clear();
    session.day.moonriseText.clear();
    session.day.moonUpText.clear();
    session.day.moonDownText.clear();
    session.day.dstChangeMark = 0;
    session.day.dstInEffect = 0;
    session.day.morePeriodsMark = false;
}

void seedMonth(SessionState& session) {
    session.loop.monthLength =
        static_cast<float>(monthLengthOf(static_cast<int>(session.loop.currentMonth), static_cast<int>(session.loop.currentYear)));
    const DailyElements e = computeDailyElements(session.loop.dayNumber);
    session.day.moonRaToday = e.moonRaDegrees;
    session.day.moonRaNext = e.moonRaDegrees;
    session.day.siderealNext = e.siderealDegrees;
    session.day.siderealToday = static_cast<float>(e.siderealDegrees);
    session.day.moonLongitude = e.moonLongitude;
    session.day.sunLongitude = e.sunLongitude;
}

void startDaysAt(SessionState& session, int year, int month, int day) {
    session.loop.currentYear = static_cast<float>(year);
    session.loop.currentMonth = static_cast<float>(month);
    session.loop.dayOfMonth = static_cast<float>(day);
    session.loop.dayNumber = computeDayNumber(month, year, day);
    seedMonth(session);
}

void beginDay(SessionState& session) {
    session.loop.weekday = static_cast<float>(weekdayOf(session.loop.dayNumber));
    computeSolunarOffset(session);
}

void computeDayResults(SessionState& session) {
    applyDaylightSavingRule(session);
    // The next day's elements depend on nothing of today's: worked out here,
    // beside the sun's times, the processor overlaps their sines.
    const DailyElements next = computeDailyElements(session.loop.dayNumber + 1);
    // An own place's events at their instants; the states and the preset
    // place keep their fixed formulas.
    if (session.ownPlace) {
        const float dayNumber = session.loop.dayNumber;
        computeOwnPlaceDay(session, {solunarOffsetHoursOn(dayNumber - 1), session.loop.solunarOffsetHours,
                                     solunarOffsetHoursOn(dayNumber + 1)});
    } else {
        session.day.result.ownPlaceTimes.reset();
        computeSunTimes(session);
        computeMoonTimes(session);
    }
    session.loop.dayNumber = session.loop.dayNumber + 1;
    session.day.moonRaNext = next.moonRaDegrees;
    session.day.siderealNext = next.siderealDegrees;
    session.day.moonLongitude = next.moonLongitude;
    session.day.sunLongitude = next.sunLongitude;
    if (!session.ownPlace) {
        computeSolunarPeriods(session);
        session.day.result.periods = session.options.withPeriodList
                                         ? fixedFormulaPeriods(session, session.loop.dayNumber - 1)
                                         : DayPeriods{};
    }
    computeDayMark(session);
    DayResult& result = session.day.result;
    result.year = static_cast<int>(session.loop.currentYear);
    result.month = static_cast<int>(session.loop.currentMonth);
    result.day = static_cast<int>(session.loop.dayOfMonth);
    result.weekday = static_cast<int>(session.loop.weekday);
    result.dstInEffect = session.day.dstInEffect != 0;
    result.utcOffsetMinutes = -static_cast<int>(
        std::lround(static_cast<double>(session.location.timeZone - session.day.dstInEffect) * 60));
}

void computeDay(SessionState& session) {
    beginDay(session);
    computeDayResults(session);
}

void handOverToNextDay(SessionState& session) {
    session.day.moonRaToday = session.day.moonRaNext;
    session.day.siderealToday = static_cast<float>(session.day.siderealNext);
}

void moveToNextDay(SessionState& session) {
    handOverToNextDay(session);
    session.loop.dayOfMonth = session.loop.dayOfMonth + 1;
    if (session.loop.dayOfMonth > session.loop.monthLength) {
        session.loop.dayOfMonth = 1;
        advanceMonth(session);
        seedMonth(session);
    }
}
