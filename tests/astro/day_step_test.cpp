#include "astro/day_step.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "astro/ephemeris.h"
#include "tests/astro/day_driver.h"

TEST(DayStepTest, SeedingAMonthTakesTheElementsOfItsFirstDayAsTodaysAndTheNextDays) {
    SessionState s;
    s.currentMonth = 2;
    s.currentYear = 1994;
    s.dayNumber = 107354;  // 1 February 1994
    s.moonRaToday = 1;
    s.moonRaNext = 2;
    seedMonth(s);
    const DailyElements e = computeDailyElements(107354);
    EXPECT_EQ(s.monthLength, 28);
    EXPECT_EQ(s.moonRaToday, e.moonRaDegrees);
    EXPECT_EQ(s.moonRaNext, e.moonRaDegrees);
    EXPECT_EQ(s.siderealToday, static_cast<float>(e.siderealDegrees));
    EXPECT_EQ(s.siderealNext, e.siderealDegrees);
    EXPECT_EQ(s.moonLongitude, e.moonLongitude);
    EXPECT_EQ(s.sunLongitude, e.sunLongitude);
}

// Walking over a month end hands on the same elements a fresh seeding of the
// new month gives, so a run that seeds each month and one that carries the
// days on compute the same days.
TEST(DayStepTest, MonthEndSeedsTheNewMonthWithWhatTheLastDayHandedOn) {
    SessionState s = presetPlace();
    startRunAt(s, 1993, 7, 31);
    computeDay(s);
    const float handedRa = s.moonRaNext;
    const double handedSidereal = s.siderealNext;
    moveToNextDay(s);
    EXPECT_EQ(s.currentMonth, 8);
    EXPECT_EQ(s.dayOfMonth, 1);
    EXPECT_EQ(s.monthLength, 31);
    EXPECT_EQ(s.moonRaToday, handedRa);
    EXPECT_EQ(s.siderealToday, static_cast<float>(handedSidereal));
}

TEST(DayStepTest, ClearingTheCarriedResultsLeavesWhatProgramStartLeaves) {
    SessionState s = presetPlace();
    s.dayMark = "*";
    s.moonriseText = "------";
    s.moonUpText = "12:01a";
    s.moonDownText = " 1:00p";
    s.dstChangeMark = 1;
    s.dstInEffect = 1;
    clearCarriedDayResults(s);
    const SessionState fresh;
    EXPECT_EQ(s.dayMark, fresh.dayMark);
    EXPECT_EQ(s.moonriseText, fresh.moonriseText);
    EXPECT_EQ(s.moonUpText, fresh.moonUpText);
    EXPECT_EQ(s.moonDownText, fresh.moonDownText);
    EXPECT_EQ(s.dstChangeMark, fresh.dstChangeMark);
    EXPECT_EQ(s.dstInEffect, fresh.dstInEffect);
}
