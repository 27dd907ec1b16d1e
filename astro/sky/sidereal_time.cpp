/*
 * Computes Greenwich sidereal time from a polynomial in Universal Time, the apparent time adding
 * the nutation in longitude projected onto the equator.
 */
#include "astro/sky/sidereal_time.h"

#include <cmath>

#include "astro/sky/sky_angles.h"

namespace sky {

double greenwichMeanSiderealDegrees(Instant at) {
    const double days = at.julianDayUt - j2000JulianDay;
    const double t = julianCenturiesUt(at);
    return reducedDegrees(280.46061837 + siderealDegreesPerDay * days + t * t * (0.000387933 - t / 38710000));
}

double greenwichApparentSiderealDegrees(Instant at, const TrueEquinox& equinox) {
    const double equationOfEquinoxes =
        equinox.nutation.longitudeDegrees * std::cos(equinox.trueObliquityDegrees * radiansPerDegree);
    // Reduced again because the sum can leave the range: 359.999 + 0.004 becomes 0.003.
    return reducedDegrees(greenwichMeanSiderealDegrees(at) + equationOfEquinoxes);
}

}  // namespace sky
