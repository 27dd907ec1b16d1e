// The day at a glance over days stepped by the day step: the local days meet
// end to end and keep the day step's clock, each principal phase of the
// years falls on exactly one day, and the shared work (the sun's expansion,
// the moon's noons) gives what the sky engine gives for each day alone.
#include "astro/sky/day_glance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/sky/local_day_window.h"
#include "astro/sky/solar_theory.h"
#include "session/session.h"
#include "tests/astro/day_driver.h"

namespace {

constexpr double minutesPerDay = 1440;

struct GlancedDay {
    DayResult result;
    sky::TimeWindow window;
    DayGlance glance;
};

// `count` days from 1 March 2026 at the preset place keeping daylight saving
// time, stepped as the data formats step them.
std::vector<GlancedDay> glancedDays(int count) {
    SessionState s = presetPlace();
    s.location.dstObserved = 1;
    startRunAt(s, 2026, 3, 1);
    GlanceSteps steps(GlanceParts{true, true});
    std::vector<GlancedDay> days;
    for (int i = 0; i < count; ++i) {
        computeDay(s);
        days.push_back({s.day.result, LocalDay(s, s.day.result).window(), steps.dayOf(s, s.day.result)});
        EXPECT_EQ(clockOffsetMinutesOn(s, s.day.result.year, s.day.result.month, s.day.result.day),
                  s.day.result.utcOffsetMinutes);
        moveToNextDay(s);
    }
    return days;
}

int minutesOf(const sky::TimeWindow& window, sky::Instant at) {
    return static_cast<int>(std::floor(sky::daysBetween(window.start, at) * minutesPerDay + 0.5));
}

TEST(DayGlanceTest, LocalDaysMeetEndToEndThroughTheClocksChanges) {
    const std::vector<GlancedDay> days = glancedDays(400);
    int shortDays = 0, longDays = 0;
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        EXPECT_EQ(days[i].window.end.julianDayUt, days[i + 1].window.start.julianDayUt) << i;
        const double hours = sky::daysBetween(days[i].window.start, days[i].window.end) * 24;
        shortDays += std::fabs(hours - 23) < 1e-6;
        longDays += std::fabs(hours - 25) < 1e-6;
        if (std::fabs(hours - 23) > 1e-6 && std::fabs(hours - 25) > 1e-6) {
            EXPECT_NEAR(hours, 24, 1e-6) << i;
        }
    }
    // The spring and autumn changes of 2026 and the spring change of 2027.
    EXPECT_EQ(shortDays, 2);
    EXPECT_EQ(longDays, 1);
}

TEST(DayGlanceTest, EachPrincipalPhaseFallsOnOneDay) {
    const std::vector<GlancedDay> days = glancedDays(3 * 365);
    const std::vector<sky::PhaseEvent> phases =
        sky::principalPhases(sky::TimeWindow{days.front().window.start, days.back().window.end});
    std::size_t next = 0;
    for (const GlancedDay& day : days) {
        ASSERT_TRUE(day.glance.moon);
        const bool phaseDay = next < phases.size() && phases[next].at.julianDayUt < day.window.end.julianDayUt;
        ASSERT_EQ(day.glance.moon->phase.has_value(), phaseDay)
            << day.result.year << "-" << day.result.month << "-" << day.result.day;
        if (!phaseDay) continue;
        EXPECT_EQ(day.glance.moon->phase->phase, phases[next].phase);
        EXPECT_EQ(day.glance.moon->phase->time, (ClockMinute{minutesOf(day.window, phases[next].at), day.result.utcOffsetMinutes}));
        ++next;
    }
    EXPECT_EQ(next, phases.size());
    EXPECT_GT(phases.size(), 140u);
}

TEST(DayGlanceTest, SharedWorkGivesEachDaysOwnAnswer) {
    for (const GlancedDay& day : glancedDays(60)) {
        const sky::TimeWindow& w = day.window;
        const sky::Observer observer{39.7, -(86 + 11 / 60.0)};
        const sky::Twilight civil = sky::sunCentreCrossings(observer, w, sky::civilTwilightDegrees);
        const sky::Twilight nautical = sky::sunCentreCrossings(observer, w, sky::nauticalTwilightDegrees);
        ASSERT_EQ(civil.dawns.size(), 1);
        ASSERT_EQ(nautical.dusks.size(), 1);
        EXPECT_EQ(day.glance.civil->dawn->minutes, minutesOf(w, civil.dawns[0]));
        EXPECT_EQ(day.glance.nautical->dusk->minutes, minutesOf(w, nautical.dusks[0]));
        EXPECT_EQ(day.glance.civil->dawn->utcOffsetMinutes, day.result.utcOffsetMinutes);
        // The moon at local noon, as the engine gives it for that instant: the
        // run's ephemeris is within 0.002" and a metre of the theories.
        const sky::Instant noon = sky::addDays(w.start, 0.5);
        EXPECT_NEAR(day.glance.moon->litFraction, sky::moonLitFraction(noon), 1e-7);
        EXPECT_NEAR(day.glance.moon->distanceKm, sky::moonDistanceKm(noon), 1e-3);
        EXPECT_NEAR(day.glance.moon->elongationDegrees, sky::moonElongationDegrees(noon), 1e-5);
    }
}

// Without parts asked for, nothing is worked out.
TEST(DayGlanceTest, NothingWithoutParts) {
    SessionState s = presetPlace();
    startRunAt(s, 2026, 3, 1);
    computeDay(s);
    GlanceSteps steps(GlanceParts{});
    const DayGlance glance = steps.dayOf(s, s.day.result);
    EXPECT_FALSE(glance.civil || glance.nautical || glance.moon);
}

}  // namespace
