// astro/sky/sidereal_time.h: the Earth's rotation as sidereal time.
//
// Meeus, Astronomical Algorithms, chapter 12 (IAU 1982 mean sidereal time
// from Universal Time); the apparent sidereal time adds the equation of the
// equinoxes, delta psi cos epsilon. Degrees 0 <= x < 360.
#pragma once

#include "astro/sky/nutation.h"
#include "astro/sky/sky_time.h"

namespace sky {

// Greenwich mean sidereal time at an instant, degrees 0 <= x < 360.
double greenwichMeanSiderealDegrees(Instant at);

// Greenwich apparent sidereal time at an instant, degrees 0 <= x < 360,
// with the nutation and obliquity of `equinox` (which change by less than
// 0.0001" of this in a day, so one value serves a day's instants).
double greenwichApparentSiderealDegrees(Instant at, const TrueEquinox& equinox);

// The rate of the mean sidereal time, degrees per day of Universal Time.
inline constexpr double siderealDegreesPerDay = 360.98564736629;

}  // namespace sky
