#include "astro/fixed/rise_transit.h"

#include <string>

#include <gtest/gtest.h>

#include "session/session.h"
#include "astro/calendar.h"
#include "tests/astro/day_driver.h"

namespace {

SessionState presetOn(int year, int month, int day) {
    SessionState s = presetPlace();
    s.loop.dayNumber = computeDayNumber(month, year, day);
    return s;
}

}  // namespace

TEST(SunTimesTest, PresetPlaceAtTheSolstices) {
    struct Case {
        int month;
        float dstInEffect;
        double rise, set;  // local hours, unreduced
        const char* riseText;
        const char* setText;
    };
    const Case cases[] = {
        {6, 0, -18.629, -3.715, " 5:18", " 8:13"},  // both negative: a sidereal day is added
        {12, 0, 8.020, 17.378, " 8:01", " 5:22"},
        {6, 1, -17.629, -2.715, " 6:18", " 9:13"},  // exactly one hour later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << " dst " << c.dstInEffect);
        SessionState s = presetOn(1993, c.month, 21);
        s.day.dstInEffect = c.dstInEffect;
        const SunEventHours hours = sunEventHours(s);
        ASSERT_TRUE(hours.crossesHorizon);
        EXPECT_NEAR(hours.rise, c.rise, 0.0005);
        EXPECT_NEAR(hours.set, c.set, 0.0005);
        computeSunTimes(s);
        EXPECT_EQ(s.day.sunriseText, c.riseText);
        EXPECT_EQ(s.day.sunsetText, c.setText);
        EXPECT_EQ(s.day.sunriseSuffix, "a");
        EXPECT_EQ(s.day.sunsetSuffix, "p");
    }
}

TEST(SunTimesTest, NoSunriseOrSunsetAtSixtySevenDegreesNorth) {
    for (const int month : {6, 12}) {
        SCOPED_TRACE(month);
        SessionState s = presetOn(1993, month, 21);
        s.location.latitude = 67.00f;
        computeSunTimes(s);
        EXPECT_EQ(s.day.sunriseText, "-----");
        EXPECT_EQ(s.day.sunsetText, "-----");
        EXPECT_EQ(s.day.sunriseSuffix, " ");
        EXPECT_EQ(s.day.sunsetSuffix, " ");
    }
}

TEST(SunTimesTest, SunsetAfterMidnightIsMarkedMorning) {
    // Alaska's own position in midsummer with daylight saving: the sunset
    // comes a quarter of an hour after midnight.
    SessionState s;
    s.location.longitude = 152.00f;
    s.location.latitude = 63.50f;
    s.location.timeZone = 9;
    s.day.dstInEffect = 1;
    s.loop.dayNumber = computeDayNumber(6, 1993, 21);
    computeSunTimes(s);
    EXPECT_EQ(s.day.sunsetText, "12:17");
    EXPECT_EQ(s.day.sunsetSuffix, "a");
    EXPECT_EQ(s.day.sunriseText, " 4:03");
    EXPECT_EQ(s.day.sunriseSuffix, "a");
}

TEST(MoonTimesTest, PresetPlaceInJuly1993DayByDay) {
    struct Row {
        int day;
        const char* rise;
        const char* up;
        const char* down;
    };
    // Blank-led texts have a one-digit hour. A "------" is a missed event;
    // the same event missed on the day before as well gives "12:01a".
    const Row rows[] = {
        {2, " 7:15p", "------", "11:40a"},
        {3, " 8:03p", "12:08a", "12:35p"},
        {4, " 8:43p", " 1:01a", " 1:27p"},
        {11, "------", " 6:10a", " 6:32p"},
        {12, "12:01a", " 6:54a", " 7:16p"},
        {13, "12:32a", " 7:39a", " 8:03p"},
        {18, " 4:39a", "12:07p", "------"},
        {19, " 5:48a", " 1:03p", "12:35a"},
    };
    SessionState s = presetPlace();
    startRunAt(s, 1993, 7, 1);
    std::size_t next = 0;
    for (int day = 1; day <= 19; ++day) {
        computeDay(s);
        if (next < std::size(rows) && rows[next].day == day) {
            SCOPED_TRACE(day);
            EXPECT_EQ(s.day.moonriseText, rows[next].rise);
            EXPECT_EQ(s.day.moonUpText, rows[next].up);
            EXPECT_EQ(s.day.moonDownText, rows[next].down);
            ++next;
        }
        moveToNextDay(s);
    }
    EXPECT_EQ(next, std::size(rows));
}

TEST(MoonTimesTest, TheLookBackIsToThePreviousComputedDay) {
    SessionState s = presetOn(1993, 7, 12);
    computeMoonTimes(s);  // nothing computed before: an ordinary miss
    EXPECT_EQ(s.day.moonriseText, "------");

    s.day.result.moonrise = {MoonEventKind::MissedAgain, 1};  // a third missed day in a row is a miss again
    computeMoonTimes(s);
    EXPECT_EQ(s.day.moonriseText, "------");

    s.day.result.moonrise = {MoonEventKind::Missed, 0};
    computeMoonTimes(s);
    EXPECT_EQ(s.day.moonriseText, "12:01a");
}

TEST(MoonTimesTest, MoonNeitherRisesNorSetsAtSixtySevenDegreesNorth) {
    SessionState s = presetPlace();
    s.location.latitude = 67.00f;
    for (int day = 6; day <= 25; ++day) {
        SCOPED_TRACE(day);
        s.loop.dayNumber = computeDayNumber(1, 2005, day);
        computeMoonTimes(s);
        const bool neither = (day >= 7 && day <= 11) || (day >= 20 && day <= 24);
        EXPECT_EQ(s.day.moonriseText == "......", neither) << s.day.moonriseText;
        EXPECT_EQ(s.day.moonUpText.size(), 6u);  // the transits happen all the same
    }
}
