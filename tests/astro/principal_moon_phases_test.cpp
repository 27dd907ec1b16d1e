// The moon's principal phases, lit fraction and distance: the phases as
// the instants of their elongations, found alike in a day's window and in
// a year's, and Meeus's example of a new moon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/sky/principal_moon_phases.h"

namespace {

using namespace sky;

TEST(PrincipalMoonPhasesTest, NewMoonOfExample49a) {
    // 1977 February 18, 3h37m40s TT by the full theory (Meeus 49.a); the
    // truncated lunar theory finds it 6 s later.
    const Instant tt = instantFromCalendar(1977, 2, 18, 3 + 37.0 / 60 + 40.0 / 3600);
    const Instant ut = addDays(tt, -deltaTSeconds(tt) / 86400);
    const std::vector<PhaseEvent> phases = principalPhases(TimeWindow{addDays(ut, -1), addDays(ut, 1)});
    ASSERT_EQ(phases.size(), 1);
    EXPECT_EQ(phases[0].phase, PrincipalPhase::NewMoon);
    EXPECT_NEAR(daysBetween(ut, phases[0].at) * 86400, 0, 15);
}

TEST(PrincipalMoonPhasesTest, DayWindowsFindTheYearsPhasesAtTheirElongations) {
    const Instant first = instantFromCalendar(2027, 1, 1, 0);
    const std::vector<PhaseEvent> year = principalPhases(TimeWindow{first, addDays(first, 365)});
    // A year has 49 to 50 principal phases, in their order round the month.
    ASSERT_GE(year.size(), 49);
    ASSERT_LE(year.size(), 50);
    for (std::size_t i = 1; i < year.size(); ++i) {
        EXPECT_EQ((static_cast<int>(year[i - 1].phase) + 1) % 4, static_cast<int>(year[i].phase));
        const double days = daysBetween(year[i - 1].at, year[i].at);
        EXPECT_GT(days, 6.4);
        EXPECT_LT(days, 8.3);
    }
    std::vector<PhaseEvent> byDay;
    for (int d = 0; d < 365; ++d) {
        const std::vector<PhaseEvent> day = principalPhases(TimeWindow{addDays(first, d), addDays(first, d + 1)});
        EXPECT_LE(day.size(), 1);
        byDay.insert(byDay.end(), day.begin(), day.end());
    }
    ASSERT_EQ(byDay.size(), year.size());
    for (std::size_t i = 0; i < year.size(); ++i) {
        EXPECT_EQ(byDay[i].phase, year[i].phase);
        EXPECT_NEAR(daysBetween(byDay[i].at, year[i].at) * 86400, 0, 0.5);
        // On its elongation to 1e-5 degree (0.1 s of the moon's motion).
        const double elongation = moonElongationDegrees(year[i].at);
        const double target = 90.0 * static_cast<int>(year[i].phase);
        const double off = std::remainder(elongation - target, 360.0);
        EXPECT_NEAR(off, 0, 1e-5);
    }
}

// Given the elongations at a window's ends as moonPhaseState has them, the
// search finds the same phases to the bit: over noon-to-noon windows of a
// year, of 23, 24 and 25 hours (the day at a glance's, a clock's change
// days among them), with and without a phase inside.
TEST(PrincipalMoonPhasesTest, KnownElongationsAtTheEndsGiveTheSamePhases) {
    const Instant first = instantFromCalendar(2027, 1, 1, 12);
    int found = 0;
    for (const double hours : {23.0, 24.0, 25.0}) {
        for (int d = 0; d < 365; ++d) {
            const TimeWindow window{addDays(first, d), addDays(first, d + hours / 24)};
            const std::vector<PhaseEvent> searched = principalPhases(window);
            const std::vector<PhaseEvent> given = principalPhases(
                window, moonPhaseState(window.start).elongationDegrees, moonPhaseState(window.end).elongationDegrees);
            ASSERT_EQ(given.size(), searched.size()) << d;
            for (std::size_t i = 0; i < given.size(); ++i) {
                EXPECT_EQ(given[i].phase, searched[i].phase);
                EXPECT_EQ(given[i].at.julianDayUt, searched[i].at.julianDayUt) << d;
            }
            found += static_cast<int>(given.size());
        }
    }
    EXPECT_GE(found, 3 * 49);
}

TEST(PrincipalMoonPhasesTest, LitFractionAndDistanceOverTheMonth) {
    const Instant first = instantFromCalendar(2027, 1, 1, 0);
    for (const PhaseEvent& p : principalPhases(TimeWindow{first, addDays(first, 60)})) {
        const double lit = moonLitFraction(p.at);
        switch (p.phase) {
        case PrincipalPhase::NewMoon: EXPECT_LT(lit, 0.003); break;
        case PrincipalPhase::FullMoon: EXPECT_GT(lit, 0.997); break;
        default: EXPECT_NEAR(lit, 0.5, 0.01);
        }
    }
    double nearest = 1e9, furthest = 0;
    for (int h = 0; h < 24 * 365; ++h) {
        const double km = moonDistanceKm(addDays(first, h / 24.0));
        nearest = std::min(nearest, km);
        furthest = std::max(furthest, km);
    }
    // The perigees and apogees of 2027.
    EXPECT_GT(nearest, 356000);
    EXPECT_LT(nearest, 360000);
    EXPECT_GT(furthest, 405000);
    EXPECT_LT(furthest, 407000);
}

}  // namespace
