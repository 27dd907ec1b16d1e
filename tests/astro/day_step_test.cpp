#include "astro/fixed/day_step.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "astro/fixed/ephemeris.h"
#include "tests/astro/day_driver.h"

TEST(DayStepTest, SeedingAMonthTakesTheElementsOfItsFirstDayAsTodaysAndTheNextDays) {
    SessionState s;
    s.loop.currentMonth = 2;
    s.loop.currentYear = 1994;
    s.loop.dayNumber = 107354;  // 1 February 1994
    s.day.moonRaToday = 1;
    s.day.moonRaNext = 2;
    seedMonth(s);
    const DailyElements e = computeDailyElements(107354);
    EXPECT_EQ(s.loop.monthLength, 28);
    EXPECT_EQ(s.day.moonRaToday, e.moonRaDegrees);
    EXPECT_EQ(s.day.moonRaNext, e.moonRaDegrees);
    EXPECT_EQ(s.day.siderealToday, static_cast<float>(e.siderealDegrees));
    EXPECT_EQ(s.day.siderealNext, e.siderealDegrees);
    EXPECT_EQ(s.day.moonLongitude, e.moonLongitude);
    EXPECT_EQ(s.day.sunLongitude, e.sunLongitude);
}

// Walking over a month end hands on the same elements a fresh seeding of the
// new month gives, so a run that seeds each month and one that carries the
// days on compute the same days.
TEST(DayStepTest, MonthEndSeedsTheNewMonthWithWhatTheLastDayHandedOn) {
    SessionState s = presetPlace();
    startRunAt(s, 1993, 7, 31);
    computeDay(s);
    const float handedRa = s.day.moonRaNext;
    const double handedSidereal = s.day.siderealNext;
    moveToNextDay(s);
    EXPECT_EQ(s.loop.currentMonth, 8);
    EXPECT_EQ(s.loop.dayOfMonth, 1);
    EXPECT_EQ(s.loop.monthLength, 31);
    EXPECT_EQ(s.day.moonRaToday, handedRa);
    EXPECT_EQ(s.day.siderealToday, static_cast<float>(handedSidereal));
}

TEST(DayStepTest, ClearingTheCarriedResultsLeavesWhatProgramStartLeaves) {
    SessionState s = presetPlace();
    s.day.dayMark = "*";
    s.day.result.mark = DayMarkKind::ChangeDay;
    s.day.moonriseText = "------";
    s.day.result.moonrise = {MoonEventKind::Missed, 0};
    s.day.moonUpText = "12:01a";
    s.day.result.moonUpperTransit = {MoonEventKind::MissedAgain, 1};
    s.day.moonDownText = " 1:00p";
    s.day.dstChangeMark = 1;
    s.day.dstInEffect = 1;
    clearCarriedDayResults(s);
    const SessionState fresh;
    EXPECT_EQ(s.day.dayMark, fresh.day.dayMark);
    EXPECT_EQ(s.day.moonriseText, fresh.day.moonriseText);
    EXPECT_EQ(s.day.moonUpText, fresh.day.moonUpText);
    EXPECT_EQ(s.day.moonDownText, fresh.day.moonDownText);
    EXPECT_EQ(s.day.dstChangeMark, fresh.day.dstChangeMark);
    EXPECT_EQ(s.day.dstInEffect, fresh.day.dstInEffect);
    EXPECT_EQ(s.day.result.mark, fresh.day.result.mark);
    EXPECT_EQ(s.day.result.moonrise.kind, fresh.day.result.moonrise.kind);
    EXPECT_EQ(s.day.result.moonUpperTransit.kind, fresh.day.result.moonUpperTransit.kind);
}
