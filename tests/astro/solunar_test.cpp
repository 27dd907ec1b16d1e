#include "astro/fixed/solunar.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "session/session.h"
#include "tests/astro/day_driver.h"

namespace {

struct PeriodRow {
    int day;
    float a, b, c, e;  // A, B, C, E: upper and lower transit, hour angle -90 and +90 degrees
    const char* majorAm;
    const char* majorPm;
    const char* minorAm;
    const char* minorPm;
};

void expectPeriods(const SessionState& s, const PeriodRow& row) {
    EXPECT_EQ(s.day.majorAmText, row.majorAm);
    EXPECT_EQ(s.day.majorPmText, row.majorPm);
    EXPECT_EQ(s.day.minorAmText, row.minorAm);
    EXPECT_EQ(s.day.minorPmText, row.minorPm);
}

}  // namespace

TEST(SolunarTest, PresetPlaceInJuly1993) {
    // Times to half a unit of the quoted hundredth; the texts exactly.
    const PeriodRow rows[] = {
        // A before midnight: B is the A.M. major, and its substitute falls
        // outside the day both ways, so the P.M. major is "12:00".
        {4, -0.67f, 11.76f, 17.97f, 5.55f, "11:45", "12:00", " 5:32", " 5:58"},
        {5, 0.22f, 12.63f, 18.83f, 6.43f, "12:13", "12:37", " 6:25", " 6:49"},
        {12, 5.69f, 18.06f, 24.25f, 11.88f, " 5:41", " 6:03", "11:52", "12:00"},
        {20, 12.28f, -0.17f, 6.05f, 18.50f, "12:00", "12:16", " 6:03", " 6:30"},
    };
    SessionState s = presetPlace();
    startRunAt(s, 1993, 7, 1);
    std::size_t next = 0;
    for (int day = 1; day <= 20; ++day) {
        computeDay(s);
        if (day == 4) {
            EXPECT_NEAR(s.loop.solunarOffsetHours, 1.475, 0.0005);
        }
        if (next < std::size(rows) && rows[next].day == day) {
            SCOPED_TRACE(day);
            const PeriodRow& row = rows[next++];
            const SolunarPeriodTimes p = solunarPeriodTimes(s);
            EXPECT_NEAR(p.upperTransit, row.a, 0.005);
            EXPECT_NEAR(p.lowerTransit, row.b, 0.005);
            EXPECT_NEAR(p.minusQuarter, row.c, 0.005);
            EXPECT_NEAR(p.plusQuarter, row.e, 0.005);
            expectPeriods(s, row);
        }
        moveToNextDay(s);
    }
    EXPECT_EQ(next, std::size(rows));
}

TEST(SolunarTest, ZoneMeridianPlaceOnTwentyThirdOfJanuary1993) {
    // B lies before midnight; its twin A gives the substitute 11.223 + 12.5,
    // filed as the P.M. major.
    SessionState s = presetPlace();
    s.location.longitude = 75.00f;
    startRunAt(s, 1993, 1, 23);
    computeDay(s);
    const SolunarPeriodTimes p = solunarPeriodTimes(s);
    EXPECT_NEAR(p.upperTransit, 11.223, 0.0005);
    EXPECT_NEAR(p.lowerTransit, -1.147, 0.0005);
    expectPeriods(s, {23, 0, 0, 0, 0, "11:13", "11:43", " 5:02", " 5:24"});
}

TEST(SolunarTest, DaylightSavingMovesEveryPeriodAnHourLater) {
    SessionState s = presetPlace();
    startRunAt(s, 1993, 7, 1);
    for (int day = 1; day <= 12; ++day) {
        computeDay(s);
        s.day.dstInEffect = 1;
        computeSolunarPeriods(s);
        if (day == 4) {
            SCOPED_TRACE(day);
            expectPeriods(s, {4, 0, 0, 0, 0, "12:19", "12:45", " 6:32", " 6:58"});
        }
        if (day == 12) {
            // C passes 24; its twin E (12.88) less 12.4 stands in before noon.
            SCOPED_TRACE(day);
            expectPeriods(s, {12, 0, 0, 0, 0, " 6:41", " 7:03", "12:28", "12:52"});
        }
        s.day.dstInEffect = 0;
        moveToNextDay(s);
    }
}

TEST(SolunarTest, ExactlyMidnightAtEitherEndIsInTheDay) {
    using Slots = std::pair<std::string, std::string>;  // A.M., P.M.
    const auto placed = [](float time, float twinTime, float dstInEffect) {
        Slots slots;
        placeSolunarPeriod(time, twinTime, dstInEffect, slots.first, slots.second);
        return slots;
    };
    EXPECT_EQ(placed(0, 12.4f, 0), Slots("12:00", ""));
    EXPECT_EQ(placed(24, 11.6f, 0), Slots("", "12:00"));
    // 24.5 is outside; the twin's 12 + 12.5 and 12 - 12.4 are outside too.
    EXPECT_EQ(placed(23.5f, 11.0f, 1), Slots("12:00", ""));
}
