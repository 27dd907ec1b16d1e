#include "astro/fixed/ephemeris.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "astro/angles.h"
#include "astro/run_tables.h"

// Tolerances are half a unit of the last quoted digit: tight enough that a
// wrong coefficient or the true pi in place of the single one cannot hide.

TEST(EphemerisTest, SiderealTimeAtZeroHours) {
    EXPECT_NEAR(siderealTimeAt0h(105862, SiderealShift::Double), 6.6923, 0.00005);  // 1 January 1990
    EXPECT_NEAR(siderealTimeAt0h(107142, SiderealShift::Double), 18.80093, 0.000005);
    EXPECT_NEAR(siderealTimeAt0h(107142, SiderealShift::Single), 18.80093, 0.000005);
}

TEST(EphemerisTest, ElementsOnFourthOfJuly1993) {
    const double t = julianCenturies(107142, 0);
    EXPECT_NEAR(t, 0.935044490, 0.0000000005);

    const DailyElements e = computeDailyElements(107142);
    EXPECT_NEAR(e.siderealDegrees, 282.0139, 0.00005);
    EXPECT_NEAR(e.moonRaDegrees, 282.958, 0.0005);
    EXPECT_FLOAT_EQ(e.moonRaDegrees, turnFractionDegrees(e.moonRightAscension, runTables::twoPi));

    const SunPosition sun = sunPosition(t);
    const double raHours = turnFractionDegrees(sun.rightAscension, runTables::twoPi) / 15.0;
    EXPECT_NEAR(raHours, 6.86997, 0.000005);
    EXPECT_NEAR(sun.sinDeclination, 0.389310, 0.0000005);
    EXPECT_NEAR(sun.declination * 180 / M_PI, 22.9116, 0.00005);

    // The longitudes reduced by the single turn; the often quoted 102.045 and
    // 282.194 degrees belong to a reduction by the true 2 pi.
    EXPECT_NEAR(turnFractionDegrees(e.sunLongitude, runTables::twoPi), 102.0439, 0.00005);
    EXPECT_NEAR(turnFractionDegrees(e.moonLongitude, runTables::twoPi), 282.181, 0.0005);
}

TEST(EphemerisTest, MoonPositionReducesTheMeanLongitudeAndGivesTheDeclinationOnRequest) {
    const double t = julianCenturies(107142, 0);
    const MoonPosition plain = moonPosition(t, false);
    const MoonPosition full = moonPosition(t, true);
    EXPECT_EQ(plain.sinDeclination, 0.0f);
    EXPECT_EQ(full.rightAscension, plain.rightAscension);
    // Same direction as the daily elements' unreduced right ascension, fewer whole turns.
    const DailyElements e = computeDailyElements(107142);
    EXPECT_LT(full.rightAscension, runTables::twoPi + 1);
    EXPECT_NEAR(turnFractionDegrees(full.rightAscension, runTables::twoPi), e.moonRaDegrees, 0.001);
    EXPECT_NEAR(full.sinDeclination, std::sin(full.declination), 1e-6);
    EXPECT_LT(full.sinDeclination, -0.3f);  // late Sagittarius: well south of the equator
}

TEST(EphemerisTest, ADaysElementsAreTheSameWhateverWasAskedBefore) {
    // Each day's elements asked first alone, then again amid the days around
    // it, more than are kept, in rising, falling and scattered order; nearby
    // day numbers that differ only in their last bits, and both zeros.
    const auto same = [](const DailyElements& a, const DailyElements& b) {
        return std::bit_cast<std::uint64_t>(a.siderealDegrees) == std::bit_cast<std::uint64_t>(b.siderealDegrees) &&
               std::bit_cast<std::uint64_t>(a.moonRightAscension) ==
                   std::bit_cast<std::uint64_t>(b.moonRightAscension) &&
               std::bit_cast<std::uint32_t>(a.moonRaDegrees) == std::bit_cast<std::uint32_t>(b.moonRaDegrees) &&
               std::bit_cast<std::uint64_t>(a.moonLongitude) == std::bit_cast<std::uint64_t>(b.moonLongitude) &&
               std::bit_cast<std::uint64_t>(a.sunLongitude) == std::bit_cast<std::uint64_t>(b.sunLongitude);
    };
    std::vector<float> days;
    days.reserve(24);
    for (int k = 0; k < 20; ++k) days.push_back(107142.0f + static_cast<float>(k));
    days.push_back(std::nextafter(107142.0f, 2e5f));
    days.push_back(std::nextafter(107142.0f, 0.0f));
    days.push_back(0.0f);
    days.push_back(-0.0f);
    std::vector<DailyElements> alone;
    for (const float day : days) {
        // Nine other days first, so that none of the kept ones is this day.
        for (int k = 1; k <= 9; ++k) computeDailyElements(50000.0f + static_cast<float>(k));
        alone.push_back(computeDailyElements(day));
    }
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < days.size(); ++k) {
            const std::size_t i = round == 0 ? k : round == 1 ? days.size() - 1 - k : (k * 7) % days.size();
            EXPECT_TRUE(same(computeDailyElements(days[i]), alone[i])) << days[i] << " in round " << round;
        }
    }
    EXPECT_FALSE(same(alone[0], alone[20]));  // the next float is another day of the formula
}

TEST(AnglesTest, WorkedValues) {
    EXPECT_EQ(angleDifference(10, 350), 20);
    EXPECT_EQ(angleDifference(350, 10), 340);
    EXPECT_EQ(angleDifference(5, 5), 0);
    EXPECT_FLOAT_EQ(degreesMinutesToDegrees(86.11f), 86.18333f);
    EXPECT_FLOAT_EQ(degreesMinutesToDegrees(-86.11f), -86.18333f);
    EXPECT_FLOAT_EQ(degreesMinutesToDegrees(39.42f), 39.7f);  // 39.699997: the single 39.42 lies below 39.42
    EXPECT_EQ(degreesMinutesToDegrees(0), 0);
    EXPECT_EQ(arccosine(0), 1.570796f);  // exact: the single value, not pi / 2
    EXPECT_NEAR(arcsine(0.5f), 0.5235988f, 0.00000005);
    EXPECT_FLOAT_EQ(turnFractionDegrees(-M_PI / 2, 2 * M_PI), 270);  // the floor rounds toward minus infinity
    EXPECT_FLOAT_EQ(turnFractionDegrees(5 * runTables::twoPi + runTables::twoPi / 4, runTables::twoPi), 90);
}

TEST(AnglesTest, InverseFunctionsAtTheLimits) {
    EXPECT_EQ(arcsine(1), runTables::piSingle / 2);
    EXPECT_EQ(arcsine(-1), -runTables::piSingle / 2);
    EXPECT_EQ(arccosine(1), 0);
    EXPECT_EQ(arccosine(-1), runTables::piSingle);
}
