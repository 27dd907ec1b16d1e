// An own place's local days and clock readings from the machine's time-zone
// database and from a fixed offset with or without the United States' rule.
#include <gtest/gtest.h>

#include <cmath>

#include "app/places/place.h"
#include "astro/sky/own_place_clock.h"
#include "astro/sky/sky_time.h"
#include "tests/places/own_place_at_date.h"

namespace {

constexpr double hoursPerDay = 24;

struct LocalDayCase {
    const char* what;
    const char* zone;
    DateCase date;
    double startHoursUt;  // the day's start: hours after 0h UT of its date (negative: the day before)
    double lengthHours;
};

// Days of 24, 23, 25, 24.5 and 0 hours, and days that start at a jump over
// midnight or at the second of two midnights.
const LocalDayCase kDays[] = {
    {"a plain day", "Europe/Berlin", {2027, 3, 27}, -1, 24},
    {"forward at 02:00", "Europe/Berlin", {2027, 3, 28}, -1, 23},
    {"back at 03:00", "Europe/Berlin", {2027, 10, 31}, -2, 25},
    {"back at 02:00, five hours behind", "America/New_York", {2027, 11, 7}, 4, 25},
    {"a half hour back", "Australia/Lord_Howe", {2027, 4, 4}, -11, 24.5},
    {"fourteen hours ahead", "Pacific/Kiritimati", {2027, 10, 30}, -14, 24},
    {"a day the clock skipped", "Pacific/Apia", {2011, 12, 30}, 10, 0},
    {"forward over midnight: the day starts at the jump", "America/Sao_Paulo", {2018, 11, 4}, 3, 23},
    {"back at midnight: the day before holds both", "America/Sao_Paulo", {2019, 2, 16}, 2, 25},
    {"back at midnight: the day starts at the second midnight", "America/Sao_Paulo", {2019, 2, 17}, 3, 24},
    {"back from 01:00 to 00:00: the day before is a plain one", "America/Havana", {2027, 11, 6}, 4, 24},
    {"back from 01:00 to 00:00: the day holds both hours after midnight", "America/Havana", {2027, 11, 7}, 4, 25},
};

double hoursAfter0hUt(sky::Instant at, const DateCase& d) {
    return sky::daysBetween(sky::instantFromCalendar(d.year, d.month, d.day, 0), at) * hoursPerDay;
}

TEST(OwnPlaceClockTest, LocalDaysRunFromMidnightToMidnightOfTheZonesClock) {
    for (const LocalDayCase& c : kDays) {
        SCOPED_TRACE(c.what);
        const SessionState s = ownPlaceOn({"x", c.zone, 0, 0}, c.date);
        const sky::TimeWindow day = DayClock::around(s, s.loop.dayNumber).localDay();
        EXPECT_NEAR(hoursAfter0hUt(day.start, c.date), c.startHoursUt, 1e-6);
        EXPECT_NEAR(sky::daysBetween(day.start, day.end) * hoursPerDay, c.lengthHours, 1e-6);
    }
}

// Havana's clock goes back from 01:00 to 00:00 on 7 November 2027 (at 05:00
// UTC): 00:30 comes twice, both times on the 7th.
TEST(OwnPlaceClockTest, AnInstantBelongsToTheDateItsClockShows) {
    const SessionState sixth = ownPlaceOn({"x", "America/Havana", 0, 0}, {2027, 11, 6});
    const SessionState seventh = ownPlaceOn({"x", "America/Havana", 0, 0}, {2027, 11, 7});
    const DayClock before = DayClock::around(sixth, sixth.loop.dayNumber);
    const DayClock day = DayClock::around(seventh, seventh.loop.dayNumber);
    const sky::Instant firstPass = sky::instantFromCalendar(2027, 11, 7, 4.5 + 0.2 / 60);
    const sky::Instant secondPass = sky::instantFromCalendar(2027, 11, 7, 5.5 + 0.2 / 60);
    EXPECT_FALSE(before.showsTheDate(firstPass));
    EXPECT_TRUE(day.showsTheDate(firstPass));
    EXPECT_TRUE(day.showsTheDate(secondPass));
    EXPECT_EQ(day.reading(firstPass), (ClockMinute{30, -240}));
    EXPECT_EQ(day.reading(secondPass), (ClockMinute{30, -300}));
    EXPECT_TRUE(before.showsTheDate(sky::instantFromCalendar(2027, 11, 7, 3.9)));
}

// A clock that goes back across midnight from after it (00:30 back to 23:30,
// from two hours ahead of UTC to one, at 22:30 UTC): the first half hour of
// the new date comes before the last half hour of the old one, and the two
// days' spans overlap; each instant is the date its clock shows.
TEST(OwnPlaceClockTest, AClockBackAcrossMidnightKeepsEachInstantOnItsDate) {
    SessionState s;
    applyPlace(Place{"x", 0, 0, offsetClock(0, DaylightSavingRule::None)}, s);
    const float date = computeDayNumber(10, 2027, 31);
    s.ownPlace->zoneClock = {{0, -1, 1}, {date - 1 + 22.5 / 24, -1, 0}};
    const DayClock before = DayClock::around(s, date - 1);
    const DayClock day = DayClock::around(s, date);
    const auto at = [](double hoursUt) { return sky::instantFromCalendar(2027, 10, 30, hoursUt + 0.2 / 60); };
    EXPECT_NEAR(hoursAfter0hUt(before.localDay().end, {2027, 10, 31}), -1, 1e-6);
    EXPECT_NEAR(hoursAfter0hUt(day.localDay().start, {2027, 10, 31}), -2, 1e-6);
    EXPECT_TRUE(day.showsTheDate(at(22.25)));  // 00:15 of the 31st
    EXPECT_FALSE(before.showsTheDate(at(22.25)));
    EXPECT_TRUE(before.showsTheDate(at(22.75)));  // 23:45 of the 30th, at +01:00
    EXPECT_FALSE(day.showsTheDate(at(22.75)));
    EXPECT_EQ(before.reading(at(22.75)), (ClockMinute{23 * 60 + 45, 60}));
}

// Where the clock does not go back across a midnight, consecutive days meet
// exactly.
TEST(OwnPlaceClockTest, ConsecutiveDaysMeetWithoutAGapOrAnOverlap) {
    for (const char* zone : {"Europe/Berlin", "Australia/Lord_Howe", "America/Sao_Paulo", "Pacific/Apia"}) {
        SCOPED_TRACE(zone);
        SessionState s = ownPlaceOn({"x", zone, 0, 0}, {2011, 1, 1});
        sky::TimeWindow before = DayClock::around(s, s.loop.dayNumber).localDay();
        for (int day = 1; day < 3 * 365; ++day) {
            const sky::TimeWindow next = DayClock::around(s, s.loop.dayNumber + static_cast<float>(day)).localDay();
            ASSERT_EQ(next.start.julianDayUt, before.end.julianDayUt) << "day " << day;
            before = next;
        }
    }
}

// The minute the clock shows at an instant and its offset there, on the day
// of a change: 28 March 2027 in Berlin and 7 November 2027 in New York.
TEST(OwnPlaceClockTest, ReadingsAtEachSideOfAChangeHaveTheirOwnOffsets) {
    const SessionState berlin = ownPlaceOn({"x", "Europe/Berlin", 0, 0}, {2027, 3, 28});
    const DayClock berlinClock = DayClock::around(berlin, berlin.loop.dayNumber);
    const auto at = [](int day, double hoursUt) { return sky::instantFromCalendar(2027, 3, day, hoursUt); };
    EXPECT_EQ(berlinClock.reading(at(28, 0 + 26.5 / 60)), (ClockMinute{60 + 26, 60}));
    EXPECT_EQ(berlinClock.reading(at(28, 1 + 0.2 / 60)), (ClockMinute{3 * 60, 120}));
    EXPECT_EQ(berlinClock.reading(at(28, 4 + 51.2 / 60)), (ClockMinute{6 * 60 + 51, 120}));
    EXPECT_EQ(berlinClock.reading(at(27, 22.5 + 0.2 / 60)), (ClockMinute{-30, 60}));  // the day before
    EXPECT_EQ(berlinClock.utcOffsetSecondsAt(at(28, 0.99)), 3600);

    const SessionState newYork = ownPlaceOn({"x", "America/New_York", 0, 0}, {2027, 11, 7});
    const DayClock newYorkClock = DayClock::around(newYork, newYork.loop.dayNumber);
    const sky::Instant moonset = sky::instantFromCalendar(2027, 11, 7, 4 + 51.3 / 60);
    EXPECT_EQ(newYorkClock.reading(moonset), (ClockMinute{51, -240}));
    // 01:30 comes twice: once in daylight time, once in standard time.
    EXPECT_EQ(newYorkClock.reading(sky::instantFromCalendar(2027, 11, 7, 5.5 + 0.2 / 60)), (ClockMinute{90, -240}));
    EXPECT_EQ(newYorkClock.reading(sky::instantFromCalendar(2027, 11, 7, 6.5 + 0.2 / 60)), (ClockMinute{90, -300}));
}

// A fixed offset with the United States' rule changes at 2:00 of its clock;
// without a rule it never changes.
TEST(OwnPlaceClockTest, AFixedOffsetKeepsTheUnitedStatesRuleAtTwoInTheMorning) {
    const auto sessionOn = [](DaylightSavingRule rule, DateCase d) {
        SessionState s;
        applyPlace(Place{"x", 45, -93, offsetClock(-6, rule)}, s);
        s.loop.dayNumber = computeDayNumber(d.month, d.year, d.day);
        return s;
    };
    const struct {
        DateCase date;
        DaylightSavingRule rule;
        double startHoursUt, lengthHours;
    } cases[] = {
        {{2027, 3, 14}, DaylightSavingRule::Us, 6, 23},  {{2027, 11, 7}, DaylightSavingRule::Us, 5, 25},
        {{2027, 7, 1}, DaylightSavingRule::Us, 5, 24},   {{2006, 4, 2}, DaylightSavingRule::Us, 6, 23},
        {{2006, 10, 29}, DaylightSavingRule::Us, 5, 25}, {{2027, 3, 14}, DaylightSavingRule::None, 6, 24},
        {{2027, 7, 1}, DaylightSavingRule::None, 6, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        const SessionState s = sessionOn(c.rule, c.date);
        const DayClock clock = DayClock::around(s, s.loop.dayNumber);
        const sky::TimeWindow day = clock.localDay();
        EXPECT_NEAR(hoursAfter0hUt(day.start, c.date), c.startHoursUt, 1e-6);
        EXPECT_NEAR(sky::daysBetween(day.start, day.end) * hoursPerDay, c.lengthHours, 1e-6);
    }
    const SessionState spring = sessionOn(DaylightSavingRule::Us, {2027, 3, 14});
    const DayClock clock = DayClock::around(spring, spring.loop.dayNumber);
    EXPECT_EQ(clock.reading(sky::instantFromCalendar(2027, 3, 14, 7.99)).utcOffsetMinutes, -360);
    EXPECT_EQ(clock.reading(sky::instantFromCalendar(2027, 3, 14, 8 + 0.2 / 60)), (ClockMinute{3 * 60, -300}));
}

}  // namespace
