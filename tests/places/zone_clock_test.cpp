#include <gtest/gtest.h>

#include "tests/places/own_place_at_date.h"

namespace {

struct ClockCase {
    const char* zone;
    DateCase date;
    float hoursBehind;
    float daylightHours;
    bool changeDay;
};

// Each rule's change days from the machine's database: the day a shift
// begins is already shifted and the day it ends no longer, as with the US
// rule of the states; the days around them are plain.
const ClockCase kClocks[] = {
    // US rule: second Sunday of March, first Sunday of November.
    {"America/Chicago", {2026, 3, 7}, 6, 0, false},
    {"America/Chicago", {2026, 3, 8}, 6, 1, true},
    {"America/Chicago", {2026, 3, 9}, 6, 1, false},
    {"America/Chicago", {2026, 10, 31}, 6, 1, false},
    {"America/Chicago", {2026, 11, 1}, 6, 0, true},
    {"America/Chicago", {1993, 4, 4}, 6, 1, true},  // the rule of those years
    {"America/Phoenix", {2026, 3, 8}, 7, 0, false},
    {"America/St_Johns", {2026, 3, 8}, 3.5f, 1, true},
    // EU rule: last Sunday of March and of October, at 01:00 UTC.
    {"Europe/Berlin", {2026, 3, 28}, -1, 0, false},
    {"Europe/Berlin", {2026, 3, 29}, -1, 1, true},
    {"Europe/Berlin", {2026, 10, 24}, -1, 1, false},
    {"Europe/Berlin", {2026, 10, 25}, -1, 0, true},
    {"Europe/London", {2026, 3, 29}, 0, 1, true},
    // Dublin counts its winter as the shifted time; the tables still see the
    // summer hour as the shift.
    {"Europe/Dublin", {2026, 7, 1}, 0, 1, false},
    {"Europe/Dublin", {2026, 1, 1}, 0, 0, false},
    // Nome left Bering daylight time (-10) for Yukon standard time (-9) on 30
    // October 1983: a change day of its offset, and standard time until
    // Alaska daylight time began on 29 April 1984.
    {"America/Nome", {1983, 10, 29}, 11, 1, false},
    {"America/Nome", {1983, 10, 30}, 9, 0, true},
    {"America/Nome", {1984, 1, 15}, 9, 0, false},
    {"America/Nome", {1984, 4, 28}, 9, 0, false},
    {"America/Nome", {1984, 4, 29}, 9, 1, true},
    // Palmer's daylight time became its standard time on 4 December 2016, the
    // clock unchanged: no change day, and no daylight saving after it.
    {"Antarctica/Palmer", {2016, 12, 3}, 4, 1, false},
    {"Antarctica/Palmer", {2016, 12, 4}, 3, 0, false},
    {"Antarctica/Palmer", {2017, 1, 15}, 3, 0, false},
    // Southern hemisphere: the shift ends in April and begins in October.
    {"Australia/Sydney", {2026, 4, 4}, -10, 1, false},
    {"Australia/Sydney", {2026, 4, 5}, -10, 0, true},
    {"Australia/Sydney", {2026, 10, 4}, -10, 1, true},
    {"Pacific/Auckland", {2026, 9, 27}, -12, 1, true},
    {"Australia/Lord_Howe", {2026, 10, 4}, -10.5f, 0.5f, true},  // a half-hour shift
    // No daylight saving, in half- and quarter-hour zones.
    {"Asia/Kolkata", {2026, 6, 21}, -5.5f, 0, false},
    {"Asia/Kathmandu", {2026, 6, 21}, -5.75f, 0, false},
    {"Pacific/Kiritimati", {2026, 1, 1}, -14, 0, false},
};

TEST(ZoneClockTest, ChangeDaysOfTheUsEuAndSouthernRules) {
    for (const ClockCase& c : kClocks) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.date.year << "-" << c.date.month << "-" << c.date.day);
        const SessionState s = ownPlaceOn({"x", c.zone, 0, 0}, c.date);
        EXPECT_EQ(s.location.timeZone, c.hoursBehind);
        EXPECT_EQ(s.day.dstInEffect, c.daylightHours);
        EXPECT_EQ(s.day.dstChangeMark, c.changeDay ? 1 : 0);
        EXPECT_EQ(s.day.dayMark, c.changeDay ? "*" : "");
    }
}

TEST(ZoneClockTest, TheDayAfterAChangeDayLosesItsMark) {
    SessionState s = ownPlaceOn({"x", "Europe/Berlin", 52.5, 13.4}, {2026, 3, 29});
    ASSERT_EQ(s.day.dayMark, "*");
    s.loop.dayNumber = s.loop.dayNumber + 1;
    s.loop.dayOfMonth = 30;
    s.loop.weekday = 2;
    applyDaylightSavingRule(s);
    EXPECT_EQ(s.day.dayMark, " ");
    EXPECT_EQ(s.day.dstInEffect, 1);
}

}  // namespace
