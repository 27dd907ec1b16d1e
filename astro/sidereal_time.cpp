#include "astro/sidereal_time.h"

#include <cmath>
#include <numbers>

namespace sky {

namespace {

constexpr double j2000JulianDay = 2451545.0;
constexpr double radiansPerDegree = std::numbers::pi / 180;

// x reduced to 0 <= x < 360.
double reducedDegrees(double x) {
    const double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360 : r;
}

}  // namespace

double greenwichMeanSiderealDegrees(Instant at) {
    const double days = at.julianDayUt - j2000JulianDay;
    const double t = julianCenturiesUt(at);
    return reducedDegrees(280.46061837 + siderealDegreesPerDay * days + t * t * (0.000387933 - t / 38710000));
}

double greenwichApparentSiderealDegrees(Instant at, const TrueEquinox& equinox) {
    const double equationOfEquinoxes =
        equinox.nutation.longitudeDegrees * std::cos(equinox.trueObliquityDegrees * radiansPerDegree);
    return reducedDegrees(greenwichMeanSiderealDegrees(at) + equationOfEquinoxes);
}

}  // namespace sky
