// The search for the crossings of a level by a sampled function
// (crossing_search.h), on functions shaped like a day's altitude: a daily
// wave with a drift, sampled two hours apart as the sky engine samples it.
// Each crossing must be the function's own to a millisecond and none may
// be lost or added, against a scan every second whose sign changes are
// bisected to a microsecond: where the wave turns just past the level, where
// it turns just short of it, next to a sample, and where it crosses almost
// flat.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "astro/sky/crossing_search.h"

namespace {

using namespace sky;

constexpr double secondsPerDay = 86400;
constexpr double stepDays = 1.0 / 12;
constexpr double windowDays = 1;
constexpr double twoPi = 2 * std::numbers::pi;

// offset + amplitude cos(2 pi (t - phase)) + drift t + cubic (t - phase)^3
struct Wave {
    double offset, amplitude, phase, drift, cubic;
    double operator()(double t) const {
        const double u = t - phase;
        return offset + amplitude * std::cos(twoPi * u) + drift * t + cubic * u * u * u;
    }
    // Twice the largest second derivative over the window and a step
    // either side, times a quarter step squared: how far the wave can pass
    // its samples between them.
    double reach() const {
        const double largestCurvature = amplitude * twoPi * twoPi + 6 * std::fabs(cubic) * (windowDays + stepDays);
        return largestCurvature * (stepDays / 2) * (stepDays / 2);
    }
};

std::vector<LevelCrossing> searched(const Wave& f, double level) {
    Profile<64> profile;
    for (int i = 0; i * stepDays <= windowDays + 2 * stepDays + 1e-12; ++i)
        profile.add((i - 1) * stepDays, f((i - 1) * stepDays));
    const double levels[] = {level};
    addTurningPoints(f, profile, levels, f.reach());
    std::vector<LevelCrossing> found;
    crossingsOf(f, profile, level, 0.0, windowDays, [&](LevelCrossing c) { found.push_back(c); });
    return found;
}

std::vector<LevelCrossing> scanned(const Wave& f, double level) {
    std::vector<LevelCrossing> found;
    const double step = 1 / secondsPerDay;
    double before = f(0) - level;
    const auto steps = static_cast<long>(std::ceil(windowDays / step));
    for (long k = 0; k < steps; ++k) {
        const double a = static_cast<double>(k) * step, b = a + step;
        const double here = f(b) - level;
        if ((before >= 0) != (here >= 0)) {
            const bool upward = here >= 0;
            double lo = a, hi = b;
            while (hi - lo > 1e-6 / secondsPerDay) {
                const double m = (lo + hi) / 2;
                ((f(m) - level >= 0) == upward ? hi : lo) = m;
            }
            found.push_back(LevelCrossing{(lo + hi) / 2, upward});
        }
        before = here;
    }
    return found;
}

TEST(CrossingSearchTest, CrossingsToAMillisecondOfAFineScan) {
    struct Case {
        const char* what;
        Wave wave;
        double level;
    };
    const Wave ordinary{0.1, 0.7, 0.55, 0.01, 0};
    // The top of a wave that turns at 0.3 days: 0.5 + 0.3 (less the drift's
    // pull on the turning point, far below a microradian here).
    const Wave grazing{0.2, 0.3, 0.3, 0, 0};
    const double top = grazing(0.3);
    const Case cases[] = {
        {"an ordinary day", ordinary, -0.0145},
        {"a high latitude's slow day", Wave{-0.25, 0.18, 0.48, 0.004, 0}, -0.2079},
        // Above the level for 70 seconds, and hidden between two samples.
        {"a grazing pair", grazing, top - 1e-6},
        {"a pair of ten minutes", grazing, top - 2e-4},
        {"a crossing half a millisecond after a sample", ordinary, ordinary(7 * stepDays + 0.0005 / secondsPerDay)},
        // An inflexion on the level: the slope there a thousandth of a
        // daily wave's.
        {"an almost flat crossing", Wave{-0.004 * 0.37, 0, 0.37, 0.004, 40}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LevelCrossing> found = searched(c.wave, c.level);
        const std::vector<LevelCrossing> expected = scanned(c.wave, c.level);
        ASSERT_EQ(found.size(), expected.size());
        EXPECT_FALSE(found.empty());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].upward, expected[i].upward) << i;
            EXPECT_NEAR(found[i].day * secondsPerDay, expected[i].day * secondsPerDay, 0.001) << i;
        }
    }
    // A wave that turns just short of the level has no crossing.
    EXPECT_TRUE(searched(grazing, top + 1e-6).empty());
}

}  // namespace
