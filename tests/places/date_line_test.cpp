// A clock across the date line from its place: Kiritimati keeps +14 hours
// at 157 degrees west, so its day is Honolulu's (-10 hours, the same
// longitude) one calendar day later: the same span of Universal Time. Its
// sun and moon must be those of the same longitude with the other clock, a
// date earlier, to the minute; its periods those too but for the day's
// solar-lunar offset, which each date takes from its own 0h UT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/places/place.h"
#include "session/session.h"
#include "astro/calendar.h"
#include "astro/fixed/day_step.h"

namespace {

// One day computed by the day step, its month seeded on that day.
SessionState dayAt(double utcOffsetHours, int month, int day) {
    SessionState s;
    applyPlace(Place{"x", 1.87, -157.43, offsetClock(utcOffsetHours, DaylightSavingRule::None), "x"}, s);
    s.loop.currentYear = 2026;
    s.loop.currentMonth = static_cast<float>(month);
    s.loop.dayOfMonth = static_cast<float>(day);
    s.loop.dayNumber = computeDayNumber(month, 2026, day);
    seedMonth(s);
    computeDay(s);
    return s;
}

// Minutes after midnight of a period's text in its half of the day.
int minutesOf(const std::string& text, bool afternoon) {
    const int hours = std::stoi(text.substr(0, 2)) % 12 + (afternoon ? 12 : 0);
    return hours * 60 + std::stoi(text.substr(3, 2));
}

TEST(DateLineTest, TheClockAcrossTheDateLineShowsTheDayOfItsOwnDate) {
    for (int day = 2; day <= 28; ++day) {
        SCOPED_TRACE(day);
        const SessionState ahead = dayAt(14, 6, day);
        const SessionState behind = dayAt(-10, 6, day - 1);
        EXPECT_EQ(ahead.day.sunriseText, behind.day.sunriseText);
        EXPECT_EQ(ahead.day.sunsetText, behind.day.sunsetText);
        EXPECT_EQ(ahead.day.moonriseText, behind.day.moonriseText);
        EXPECT_EQ(ahead.day.moonUpText, behind.day.moonUpText);
        EXPECT_EQ(ahead.day.moonDownText, behind.day.moonDownText);
        const std::string aheadSlots[] = {ahead.day.minorAmText, ahead.day.majorAmText, ahead.day.minorPmText, ahead.day.majorPmText};
        const std::string behindSlots[] = {behind.day.minorAmText, behind.day.majorAmText, behind.day.minorPmText, behind.day.majorPmText};
        for (int slot = 0; slot < 4; ++slot) {
            ASSERT_EQ(aheadSlots[slot].size(), 5u) << "slot " << slot << " left unset";
            // The offset changes by up to 6 minutes from one date's 0h UT to
            // the next, and the truncated minute adds one; a day's error
            // would be some 50.
            if (aheadSlots[slot] == "-----" || behindSlots[slot] == "-----") continue;
            EXPECT_LE(std::abs(minutesOf(aheadSlots[slot], slot >= 2) - minutesOf(behindSlots[slot], slot >= 2)), 7)
                << aheadSlots[slot] << " against " << behindSlots[slot];
        }
    }
}

}  // namespace
