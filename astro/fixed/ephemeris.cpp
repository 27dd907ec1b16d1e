// astro/fixed/ephemeris.cpp: the small sun and moon ephemeris.
#include "astro/fixed/ephemeris.h"

#include <cmath>
#include <cstddef>

#include "astro/angles.h"
#include "astro/fixed/kept_by_day.h"
#include "astro/run_tables.h"

namespace {

using runTables::twoPi;

// The coefficients of the periodic terms are single values used in double
// arithmetic: 0.034 stands for 0.0340000018477...
constexpr double sunEquationOfCentre = 0.034f;
constexpr double eclipticToEquator = 0.043f;
constexpr double sunDeclinationMain = 0.406f;
constexpr double sunDeclinationThird = 0.008f;
constexpr double moonEvection = 0.11f;
constexpr double moonSecondTerm = 0.022f;
constexpr double moonVariation = 0.011f;
constexpr double moonFourthTerm = 0.004f;
constexpr double moonNodeTerm = 0.019f;
constexpr double moonLatitudeTerm = 0.09f;
constexpr double moonLatitudeThird = 0.006f;

// Longitude of the sun's perigee at T = 0: the general value and the slightly
// different one the daily elements have always used.
constexpr double sunPerigeeAtEpoch = 4.90822941;
constexpr double sunPerigeeAtEpochDaily = 4.908229409;

double sunMeanLongitude(double t) { return 4.881628 + 628.331951 * t; }
double sunPerigee(double t, double atEpoch) { return atEpoch + 0.03000255891 * t; }
double moonMeanLongitude(double t) { return 4.720009 + 8399.70927 * t; }
double moonPerigee(double t) { return 5.8351516 + 71.018041 * t; }
double moonNode(double t) { return 4.523602 - 33.7571463 * t; }

double sunTrueLongitude(double ls, double ps) { return ls + sunEquationOfCentre * std::sin(ls - ps); }

double moonTrueLongitude(double lm, double ls, double pm) {
    return lm + moonEvection * std::sin(lm - pm) + moonSecondTerm * std::sin(lm - 2 * ls + pm) +
           moonVariation * std::sin(2 * lm - 2 * ls) + moonFourthTerm * std::sin(2 * lm - 2 * pm);
}

double moonRightAscensionOf(double lambda, double n) {
    return lambda - eclipticToEquator * std::sin(2 * lambda) +
           (moonNodeTerm * std::sin(n) - moonNodeTerm * std::sin(2 * lambda - n));
}

}  // namespace

double julianCenturies(float dayNumber, double hoursUt) {
    return (static_cast<double>(dayNumber) + hoursUt / 24 - 72989.5) / 36525;
}

double siderealTimeAt0h(float dayNumber, SiderealShift shift) {
    // In double throughout: in single, q would keep too few digits for the
    // fraction of the day.
    double q = (0.065709835 * static_cast<double>(dayNumber) + 22.55066429) / 24;
    q = (q - std::floor(q)) * 24;
    double theta = shift == SiderealShift::Single ? q + static_cast<double>(-12.03288f) : q - 12.03288;
    if (theta < 0) theta = theta + 24;
    return theta;
}

SunPosition sunPosition(double t) {
    const double ls = sunMeanLongitude(t);
    SunPosition sun;
    sun.longitude = sunTrueLongitude(ls, sunPerigee(t, sunPerigeeAtEpoch));
    sun.rightAscension = sun.longitude - eclipticToEquator * std::sin(2 * sun.longitude);
    sun.sinDeclination = static_cast<float>(sunDeclinationMain * std::sin(sun.rightAscension) +
                                            sunDeclinationThird * std::sin(3 * sun.rightAscension));
    sun.declination = arcsine(sun.sinDeclination);
    return sun;
}

MoonPosition moonPosition(double t, bool withDeclination) {
    const MoonPositionRequest request{t, withDeclination};
    MoonPosition moon;
    moonPositions({&request, 1}, {&moon, 1});
    return moon;
}

void moonPositions(std::span<const MoonPositionRequest> requests, std::span<MoonPosition> moons) {
    // Each step for every request before the next step, since each step
    // needs the one before it.
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const double t = requests[k].t;
        double lm = moonMeanLongitude(t);
        lm = (lm / twoPi - std::floor(lm / twoPi)) * twoPi;
        moons[k] = MoonPosition{};
        moons[k].node = moonNode(t);
        moons[k].longitude = moonTrueLongitude(lm, sunMeanLongitude(t), moonPerigee(t));
    }
    for (std::size_t k = 0; k < requests.size(); ++k)
        moons[k].rightAscension = moonRightAscensionOf(moons[k].longitude, moons[k].node);
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (!requests[k].withDeclination) continue;
        MoonPosition& moon = moons[k];
        const double a = moon.rightAscension;
        moon.sinDeclination = static_cast<float>(sunDeclinationMain * std::sin(a) + sunDeclinationThird * std::sin(3 * a) +
                                                 moonLatitudeTerm * std::sin(a - moon.node) +
                                                 moonLatitudeThird * std::sin(3 * a - moon.node));
    }
    for (std::size_t k = 0; k < requests.size(); ++k)
        if (requests[k].withDeclination) moons[k].declination = arcsine(moons[k].sinDeclination);
}

namespace {

DailyElements dailyElementsOf(float dayNumber) {
    DailyElements e;
    const double theta = siderealTimeAt0h(dayNumber, SiderealShift::Single);
    e.siderealDegrees = (theta / 24 - std::floor(theta / 24)) * 360;

    const double t = julianCenturies(dayNumber, 0);
    const double ls = sunMeanLongitude(t);
    e.sunLongitude = sunTrueLongitude(ls, sunPerigee(t, sunPerigeeAtEpochDaily));
    // The moon's mean longitude stays unreduced here, unlike in moonPosition:
    // the longitude and right ascension carry its whole turns, which changes
    // their last digits.
    e.moonLongitude = moonTrueLongitude(moonMeanLongitude(t), ls, moonPerigee(t));
    e.moonRightAscension = moonRightAscensionOf(e.moonLongitude, moonNode(t));
    e.moonRaDegrees = turnFractionDegrees(e.moonRightAscension, twoPi);
    return e;
}

}  // namespace

DailyElements computeDailyElements(float dayNumber) {
    // A day's elements are asked for by the day before it (as its next
    // day's) and by the period formula of the days on either side: the last
    // few are kept, per thread.
    thread_local KeptByDay<DailyElements, 8> kept;
    return kept.of(dayNumber, dailyElementsOf);
}
