// The sky engine's time scales and theories against the worked examples of
// Meeus, Astronomical Algorithms (2nd ed.). Each tolerance is half a unit of
// the example's last printed digit unless a comment says why it is wider.
// The windows' tracks and the run's ephemeris against the theories.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "astro/sky/apparent_place.h"
#include "astro/sky/body_track.h"
#include "astro/sky/lunar_theory.h"
#include "astro/sky/nutation.h"
#include "astro/sky/sidereal_time.h"
#include "astro/sky/sky_angles.h"
#include "astro/sky/sky_ephemeris.h"
#include "astro/sky/sky_time.h"
#include "astro/sky/solar_theory.h"

namespace {

using namespace sky;

constexpr double secondsPerDegree = 3600;

// Julian centuries of TT for a Julian Ephemeris Day.
double centuriesOf(double julianEphemerisDay) { return (julianEphemerisDay - 2451545.0) / 36525; }

TEST(SkyTimeTest, JulianDaysOfDatesAndOfTheSystemClock) {
    EXPECT_DOUBLE_EQ(instantFromCalendar(2000, 1, 1, 12).julianDayUt, 2451545.0);
    EXPECT_NEAR(instantFromCalendar(1957, 10, 4, 0.81 * 24).julianDayUt, 2436116.31, 1e-9);  // Meeus 7.a
    EXPECT_DOUBLE_EQ(instantFromCalendar(1987, 1, 27, 0).julianDayUt, 2446822.5);
    EXPECT_DOUBLE_EQ(instantFromCalendar(1988, 6, 19, 12).julianDayUt, 2447332.0);
    EXPECT_DOUBLE_EQ(instantFromCalendar(2100, 3, 1, 0).julianDayUt, 2488128.5);
    EXPECT_DOUBLE_EQ(instantFromUnixSeconds(0).julianDayUt, 2440587.5);
    EXPECT_NEAR(unixSeconds(instantFromCalendar(2027, 3, 28, 1)), 1806195600, 1e-4);
}

TEST(SkyTimeTest, DeltaTFollowsTheObservedValuesAndTheExtrapolation) {
    struct Case {
        int year;
        double seconds, tolerance;
    };
    // Observed values at the start of the years (within the polynomials'
    // own fit of about a second), then the extrapolation's own values.
    const Case cases[] = {{1900, -2.8, 1.0}, {1930, 24.0, 1.0}, {1950, 29.1, 1.0}, {1975, 45.5, 1.0},
                          {2000, 63.8, 1.0}, {2027, 75.7, 0.1}, {2050, 93.0, 0.1}, {2100, 202.7, 0.1}};
    for (const Case& c : cases)
        EXPECT_NEAR(deltaTSeconds(instantFromCalendar(c.year, 1, 1, 0)), c.seconds, c.tolerance) << c.year;
    // Continuous where the polynomials meet (within the fits' steps of a
    // few tenths of a second).
    for (int year : {1920, 1941, 1961, 1986, 2005, 2050})
        EXPECT_NEAR(deltaTSeconds(instantFromCalendar(year, 1, 1, 0)),
                    deltaTSeconds(instantFromCalendar(year - 1, 12, 31, 23.99)), 0.6)
            << year;
    const Instant j2000 = instantFromCalendar(2000, 1, 1, 12);
    EXPECT_NEAR(julianCenturiesTt(j2000) * 36525 * 86400, deltaTSeconds(j2000), 1e-3);
    EXPECT_DOUBLE_EQ(julianCenturiesUt(j2000), 0);
}

// The reduction gives the remainder of fmod(x, 360) brought into 0 .. 360
// to the last bit (the theories' results depend on it): at whole turns and
// the few doubles either side, where x / 360 rounds to the next turn, for
// negative angles, the largest it divides itself and what it leaves to fmod.
TEST(SkyAnglesTest, ReducedDegreesIsTheRemainderToTheLastBit) {
    const auto byFmod = [](double x) {
        const double r = std::fmod(x, 360.0);
        return r < 0 ? r + 360 : r;
    };
    const auto sameBits = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    std::vector<double> angles = {0.0, -0.0, 1e-300, -1e-300, 359.99999999999994, 0x1p40, -0x1p40, 1e20, -1e20};
    angles.push_back(std::nextafter(0x1p40, 0.0));
    for (const double turns : {1.0, 2.0, 3.0, 7.0, 1e3, 1337.0, 1e6, 3e9}) {
        for (const double sign : {1.0, -1.0}) {
            double up = sign * turns * 360, down = up;
            for (int step = 0; step < 4; ++step) {
                angles.push_back(up);
                angles.push_back(down);
                up = std::nextafter(up, INFINITY);
                down = std::nextafter(down, -INFINITY);
            }
        }
    }
    for (int k = -2000; k <= 2000; ++k) angles.push_back(k * 481267.88123421 / 997 + k * 1e-7);
    for (const double x : angles) EXPECT_TRUE(sameBits(reducedDegrees(x), byFmod(x))) << std::hexfloat << x;
}

TEST(SkyTheoriesTest, NutationAndObliquityOfExample22a) {
    const double t = centuriesOf(2446895.5);  // 1987 April 10, 0h TD
    const Nutation n = nutationAt(t);
    EXPECT_NEAR(n.longitudeDegrees * secondsPerDegree, -3.788, 0.0005);
    EXPECT_NEAR(n.obliquityDegrees * secondsPerDegree, 9.443, 0.0005);
    EXPECT_NEAR(meanObliquityDegrees(t), 23 + 26.0 / 60 + 27.407 / secondsPerDegree, 0.0005 / secondsPerDegree);
    // The sum of the two rounded figures: a thousandth of a second.
    EXPECT_NEAR(trueEquinoxAt(t).trueObliquityDegrees, 23 + 26.0 / 60 + 36.850 / secondsPerDegree,
                0.001 / secondsPerDegree);
}

TEST(SkyTheoriesTest, SiderealTimeOfExamples12aAnd12b) {
    // 13h10m46.3668s and 8h34m57.0896s: 0.00005 s of time is 0.00000021 degree.
    const Instant midnight = instantFromCalendar(1987, 4, 10, 0);
    EXPECT_NEAR(greenwichMeanSiderealDegrees(midnight), (13 + 10.0 / 60 + 46.3668 / 3600) * 15, 2.1e-7);
    const Instant evening = instantFromCalendar(1987, 4, 10, 19 + 21.0 / 60);
    EXPECT_NEAR(greenwichMeanSiderealDegrees(evening), (8 + 34.0 / 60 + 57.0896 / 3600) * 15, 2.1e-7);
    // The apparent one with the day's nutation (example 22.a): 13h10m46.1351s.
    const TrueEquinox equinox = trueEquinoxAt(centuriesOf(2446895.5));
    EXPECT_NEAR(greenwichApparentSiderealDegrees(midnight, equinox), (13 + 10.0 / 60 + 46.1351 / 3600) * 15, 2.1e-7);
}

TEST(SkyTheoriesTest, MoonOfExample47a) {
    const double t = centuriesOf(2448724.5);  // 1992 April 12, 0h TD
    const EclipticPosition moon = moonGeocentric(t);
    EXPECT_NEAR(moon.longitudeDegrees, 133.162655, 5e-7);
    EXPECT_NEAR(moon.latitudeDegrees, -3.229126, 5e-7);
    EXPECT_NEAR(moon.distanceKm, 368409.7, 0.05);
    EXPECT_NEAR(moonMeanLongitudeDegrees(t), 134.290182, 5e-7);

    // The example adds the nutation and takes the obliquity to 0.001" (3e-7
    // degree) from the short series of chapter 22; the full one differs from
    // them by up to 0.005".
    const TrueEquinox equinox = trueEquinoxAt(t);
    const EclipticPosition apparent = apparentMoonEcliptic(t, equinox);
    EXPECT_NEAR(apparent.longitudeDegrees, 133.167265, 1e-6);
    const EquatorialPosition place = equatorialPosition(equatorialVector(apparent, equinox));
    EXPECT_NEAR(place.rightAscensionDegrees, 134.688470, 2e-6);
    EXPECT_NEAR(place.declinationDegrees, 13.768368, 2e-6);
    EXPECT_NEAR(place.distanceKm, 368409.7, 0.05);
    // The equatorial horizontal parallax 0.991990 degrees gives the
    // semi-diameter 0.272481 x 0.991990 / ... = 0.2703 degrees (Meeus 55).
    EXPECT_NEAR(moonSemiDiameterDegrees(368409.7), 358473400 / 368409.7 / secondsPerDegree, 1e-6);
}

// A vector of the true equator turned back to the ecliptic gives the place
// it was made from, the longitude in 0 <= x < 360 (one just below 0 on
// the far side); the turn worked out once for several vectors and the
// longitude alone are the same to the bit as the place worked out whole.
TEST(SkyTheoriesTest, EclipticPlacesOfVectorsRoundTripAndAgreeToTheBit) {
    const TrueEquinox equinox = trueEquinoxAt(centuriesOf(2461400.5));
    const EclipticTurn turn(equinox);
    const EclipticPosition places[] = {
        {0, 0, 149.6e6}, {359.9999999999, -0.1, 149.6e6}, {90, 5.1, 356400}, {179.5, -5.2, 406700},
        {270.25, 1.5, 384400}, {45.5, -88.9, 384400}, {1e-9, 3, 384400},
    };
    for (const EclipticPosition& place : places) {
        const EquatorialVector v = equatorialVector(place, equinox);
        const EclipticPosition whole = eclipticPosition(v, equinox);
        EXPECT_NEAR(std::remainder(whole.longitudeDegrees - place.longitudeDegrees, 360.0), 0, 1e-9);
        EXPECT_GE(whole.longitudeDegrees, 0);
        EXPECT_LT(whole.longitudeDegrees, 360);
        EXPECT_NEAR(whole.latitudeDegrees, place.latitudeDegrees, 1e-9);
        EXPECT_NEAR(whole.distanceKm, place.distanceKm, 1e-6 * place.distanceKm);
        const EclipticPosition turned = eclipticPosition(v, turn);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(turned.longitudeDegrees), std::bit_cast<std::uint64_t>(whole.longitudeDegrees));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(turned.latitudeDegrees), std::bit_cast<std::uint64_t>(whole.latitudeDegrees));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(turned.distanceKm), std::bit_cast<std::uint64_t>(whole.distanceKm));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(eclipticLongitudeDegrees(v, turn)),
                  std::bit_cast<std::uint64_t>(whole.longitudeDegrees));
    }
}

TEST(SkyTheoriesTest, SunOfExample25b) {
    const double t = centuriesOf(2448908.5);  // 1992 October 13, 0h TD
    const EclipticPosition sun = sunGeometric(t);
    // 199.907347 with the reduction to FK5, R = 0.99760775 au. Meeus's
    // example sums the full series; the truncated one is within 0.000003
    // degree of it here.
    EXPECT_NEAR(sun.longitudeDegrees, 199.907347, 3e-6);
    EXPECT_NEAR(sun.latitudeDegrees * secondsPerDegree, 0.62, 0.005);
    EXPECT_NEAR(sun.distanceKm / kmPerAstronomicalUnit, 0.99760775, 5e-8);

    const TrueEquinox equinox = trueEquinoxAt(t);
    EXPECT_NEAR(equinox.nutation.longitudeDegrees * secondsPerDegree, 15.908, 0.0005);
    EXPECT_NEAR(equinox.trueObliquityDegrees, 23.4401443, 1e-7);
    const EclipticPosition apparent = apparentSunEcliptic(t, equinox);
    EXPECT_NEAR(apparent.longitudeDegrees, 199 + 54.0 / 60 + 21.818 / secondsPerDegree, 3e-6);
    EXPECT_NEAR(sunSemiDiameterDegrees(kmPerAstronomicalUnit), 959.63 / secondsPerDegree, 1e-12);
}

// The angle between two vectors, arc seconds.
double separationSeconds(const EquatorialVector& a, const EquatorialVector& b) {
    const double cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * 180 / M_PI * secondsPerDegree;
}

double lengthOf(const EquatorialVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The tracks the day searches sample stay with the theories they are made
// from, over a 25-hour window and the hour either side, in a month of the
// moon's fastest change (perigee) and a sample of years.
TEST(SkyTheoriesTest, TracksFollowTheTheoriesOverADay) {
    double worstMoon = 0, worstMoonKm = 0, worstSun = 0;
    for (int day = 0; day < 60; ++day) {
        const Instant start = instantFromCalendar(1950 + day * 5 / 2, 1 + day % 12, 1 + day % 28, 0);
        const double first = -1.0 / 24, last = 26.0 / 24;
        const TrueEquinox equinox = trueEquinoxAt(julianCenturiesTt(start));
        const auto moonAt = [&](double d) {
            return equatorialVector(apparentMoonEcliptic(julianCenturiesTt(addDays(start, d)), equinox), equinox);
        };
        const auto sunAt = [&](double d) {
            return equatorialVector(apparentSunEcliptic(julianCenturiesTt(addDays(start, d)), equinox), equinox);
        };
        const BodyTrack moon(first, last, 5, moonAt);
        const BodyTrack sun(first, last, 3, sunAt);
        for (int half = 0; half <= 54; ++half) {
            const double d = first + half / 48.0;
            worstMoon = std::max(worstMoon, separationSeconds(moon.at(d), moonAt(d)));
            worstMoonKm = std::max(worstMoonKm, std::fabs(lengthOf(moon.at(d)) - lengthOf(moonAt(d))));
            worstSun = std::max(worstSun, separationSeconds(sun.at(d), sunAt(d)));
        }
    }
    std::printf("tracks against the theories: moon %.5f\" and %.4f km, sun %.5f\"\n", worstMoon, worstMoonKm, worstSun);
    EXPECT_LT(worstMoon, 0.02);
    EXPECT_LT(worstMoonKm, 0.02);
    EXPECT_LT(worstSun, 0.02);
}

}  // namespace

namespace {

// The run's ephemeris against the theories at instants all over 1900-2100,
// at every phase of its segments, and a minute either side of each meeting
// of Delta-T's polynomials, where the theories jump (by 1.8" of the moon at
// the start of 1900, by 0.03" in 2005) and the places must jump with them.
TEST(SkyEphemerisTest, FollowsTheTheoriesFrom1900To2100) {
    std::vector<Instant> instants;
    const Instant first = instantFromCalendar(1900, 1, 1, 0);
    // Every 0.5173 days: each instant at another point of its segment.
    for (int sample = 0; sample * 0.5173 < 200 * 365.25; ++sample) instants.push_back(addDays(first, sample * 0.5173));
    for (const int year : {1900, 1920, 1941, 1961, 1986, 2005, 2050}) {
        const Instant meeting{2451544.5 + (year - 2000) * 365.2425};
        for (const double minutes : {-1.0, -0.01, 0.01, 1.0}) instants.push_back(addDays(meeting, minutes / 1440));
    }
    SkyEphemeris ephemeris;
    double worstMoon = 0, worstMoonKm = 0, worstSun = 0, worstSunKm = 0, worstNutation = 0;
    for (const Instant at : instants) {
        const double t = julianCenturiesTt(at);
        const TrueEquinox equinox = trueEquinoxAt(t);
        const EquatorialVector moon = equatorialVector(apparentMoonEcliptic(t, equinox), equinox);
        const EquatorialVector sun = equatorialVector(apparentSunEcliptic(t, equinox), equinox);
        worstMoon = std::max(worstMoon, separationSeconds(ephemeris.moon(at), moon));
        worstMoonKm = std::max(worstMoonKm, std::fabs(lengthOf(ephemeris.moon(at)) - lengthOf(moon)));
        worstSun = std::max(worstSun, separationSeconds(ephemeris.sun(at), sun));
        worstSunKm = std::max(worstSunKm, std::fabs(lengthOf(ephemeris.sun(at)) - lengthOf(sun)));
        const TrueEquinox read = ephemeris.equinox(at);
        worstNutation = std::max({worstNutation, std::fabs(read.nutation.longitudeDegrees - equinox.nutation.longitudeDegrees),
                                  std::fabs(read.nutation.obliquityDegrees - equinox.nutation.obliquityDegrees),
                                  std::fabs(read.trueObliquityDegrees - equinox.trueObliquityDegrees)});
    }
    std::printf("the ephemeris against the theories at %zu instants: moon %.5f\" and %.4f km, sun %.5f\" and %.3f km, "
                "nutation %.5f\"\n",
                instants.size(), worstMoon, worstMoonKm, worstSun, worstSunKm, worstNutation * secondsPerDegree);
    // 0.002" is 0.004 km at the moon's distance, 1.5 km at the sun's.
    EXPECT_LT(worstMoon, 0.002);
    EXPECT_LT(worstMoonKm, 0.004);
    EXPECT_LT(worstSun, 0.002);
    EXPECT_LT(worstSunKm, 1.5);
    EXPECT_LT(worstNutation * secondsPerDegree, 0.0005);
}

// Walking forward, each segment is made once; a place depends on its instant
// alone, not on what was asked before.
TEST(SkyEphemerisTest, MakesEachSegmentOnceAndAnswersAlikeWhateverWasAskedBefore) {
    SkyEphemeris walked;
    const Instant first = instantFromCalendar(2026, 3, 1, 0);
    // 80 days hour by hour, each hour also a day either side, as a day's
    // searches and the glance's noons ask.
    for (int hour = 0; hour < 80 * 24; ++hour) {
        const Instant at = addDays(first, hour / 24.0);
        walked.moon(addDays(at, -1));
        walked.sun(at);
        walked.moon(addDays(at, 1));
    }
    const auto segmentsOver = [](double days) { return static_cast<std::int64_t>(82 / days) + 2; };
    EXPECT_LE(walked.segmentsMade(),
              segmentsOver(SkyEphemeris::moonSegmentDays) + segmentsOver(SkyEphemeris::sunSegmentDays) +
                  segmentsOver(SkyEphemeris::sunEclipticSegmentDays) + segmentsOver(SkyEphemeris::equinoxSegmentDays));

    const Instant at = addDays(first, 33.3);
    const auto same = [](const EquatorialVector& a, const EquatorialVector& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    SkyEphemeris fresh;
    const EquatorialVector moon = fresh.moon(at), sun = fresh.sun(at);
    // Elsewhere in between, the sun's series on the ecliptic too.
    fresh.moon(instantFromCalendar(1931, 7, 9, 5));
    fresh.sun(instantFromCalendar(1931, 7, 9, 5));
    EXPECT_TRUE(same(moon, walked.moon(at)));
    EXPECT_TRUE(same(moon, fresh.moon(at)));
    EXPECT_TRUE(same(sun, walked.sun(at)));
    EXPECT_TRUE(same(sun, fresh.sun(at)));
}

}  // namespace
