/*
 * Checks the fixed-width clock texts made from hours of the day, and the day's texts rewritten for
 * a 24-hour clock. One function gives five characters and leaves the "a" or "p" to a second, while
 * another gives all six at once. The last test runs the sun, moon and period writers before the
 * 24-hour one, which replaces only the texts that are times.
 */
#include "astro/clock_text.h"
#include "astro/day_texts.h"
#include "session/session.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(ClockTextTest, PlainClockTimes) {
    struct Case {
        double hours;
        const char* text;
        const char* suffix;
    };
    // Negative hours gain a sidereal day: -3.715 + 23.9344 is 20.2194, and 0.2194 of an hour is
    // 13.2 minutes, so " 8:13" and "p". Hours below ten have a leading blank to keep five
    // characters.
    const Case cases[] = {
        {0, "12:00", "a"},
        {24, "12:00", "a"},           // midnight at the end of the day
        {13.75, " 1:45", "p"},
        {-18.629, " 5:18", "a"},      // a sidereal day of 23.9344 h is added
        {-3.715, " 8:13", "p"},
        {23.999, "11:59", "p"},
        {5.2999, " 5:17", "a"},       // minutes truncated, not rounded
        {12, "12:00", "p"},
        {11.99, "11:59", "a"},
        {24.62, "12:37", "a"},        // a sunset just after midnight is early morning
        {-23.9344, "12:00", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(formatClock(c.hours), c.text);
        EXPECT_EQ(clockSuffix(c.hours), c.suffix);
    }
}

TEST(ClockTextTest, ClockTimesWithSuffix) {
    struct Case {
        float hours;
        const char* text;
    };
    const Case cases[] = {
        {0.2f, "12:12a"}, {11.999f, "11:59a"}, {12, "12:00p"}, {23.5f, "11:30p"},
        {7.25f, " 7:15a"}, {0.5f, "12:30a"}, {12.5f, "12:30p"}, {20.72f, " 8:43p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(formatClockWithSuffix(c.hours), c.text);
    }
}

TEST(ClockTextTest, ValuesOutsideTheDayGiveTextsOfTheFixedLength) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Whole days are dropped; what cannot be a time at all shows the dashes.
    EXPECT_EQ(formatClock(30.5), " 6:30");
    EXPECT_EQ(formatClock(-30), " 5:56");  // -30 + 23.9344, then a whole day
    // Dropping whole days must also work where the number is far too large to subtract them one by
    // one.
    EXPECT_EQ(formatClock(1e300), formatClock(std::fmod(1e300, 24.0)));
    EXPECT_EQ(formatClock(nan), "-----");
    EXPECT_EQ(formatClock(inf), "-----");
    EXPECT_EQ(formatClock(-inf), "-----");
    // A blank, not an empty text, so the column keeps its width.
    EXPECT_EQ(clockSuffix(nan), " ");
    EXPECT_EQ(clockSuffix(30.5), "a");

    // Here a negative time gains 24 hours: 23.99 gives 11:59, where 23.9344 would give 11:55.
    EXPECT_EQ(formatClockWithSuffix(-0.01f), "11:59p");  // a minute before midnight
    EXPECT_EQ(formatClockWithSuffix(24), "12:00a");
    EXPECT_EQ(formatClockWithSuffix(36.25f), "12:15p");
    EXPECT_EQ(formatClockWithSuffix(-1e-9f), "12:00a");  // rounds up to the midnight that ends the day
    EXPECT_EQ(formatClockWithSuffix(std::numeric_limits<float>::quiet_NaN()), "------");
    EXPECT_EQ(formatClockWithSuffix(std::numeric_limits<float>::infinity()), "------");
    // Only the length is checked for the extreme values; which time they show does not matter.
    EXPECT_EQ(formatClockWithSuffix(std::numeric_limits<float>::max()).size(), 6u);
    EXPECT_EQ(formatClockWithSuffix(std::numeric_limits<float>::lowest()).size(), 6u);
    EXPECT_EQ(formatClock(std::numeric_limits<double>::lowest()).size(), 5u);
    EXPECT_EQ(formatClock(std::numeric_limits<double>::denorm_min()), "12:00");
}

// Times here are minutes from midnight: 20 x 60 + 43 becomes "20:43 ", with a blank where the
// suffix stood. A centre of 1440 shows as "24:00", not "00:00".
TEST(TwentyFourHourTextsTest, TimesTakeTheSameColumnsAndTheTextsThatAreNoTimeStay) {
    DayResults day;
    day.result.sunrise = 5 * 60 + 18;
    day.result.sunset = std::nullopt;
    day.result.moonrise = {MoonEventKind::At, 20 * 60 + 43};
    day.result.moonUpperTransit = {MoonEventKind::NeverCrosses, 0};
    day.result.moonLowerTransit = {MoonEventKind::MissedAgain, 1};
    day.result.periodCentres[static_cast<std::size_t>(PeriodSlot::MinorAm)] = 1440;
    day.result.periodCentres[static_cast<std::size_t>(PeriodSlot::MajorPm)] = 13 * 60 + 5;
    writeSunTexts(day);
    writeMoonTexts(day);
    writePeriodTexts(day);
    // This has to come last, since the writers above would put the 12-hour texts back.
    writeTwentyFourHourTexts(day);
    EXPECT_EQ(day.sunriseText + day.sunriseSuffix, "05:18 ");
    EXPECT_EQ(day.sunsetText + day.sunsetSuffix, "----- ");
    EXPECT_EQ(day.moonriseText, "20:43 ");
    EXPECT_EQ(day.moonUpText, "......");
    // MissedAgain is not an event of kind At, so its text keeps the 12-hour form.
    EXPECT_EQ(day.moonDownText, "12:01a");
    EXPECT_EQ(day.minorAmText, "24:00");
    EXPECT_EQ(day.majorAmText, "12:00");  // a slot without a period
    EXPECT_EQ(day.majorPmText, "13:05");
}
