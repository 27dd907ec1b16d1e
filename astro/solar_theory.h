// astro/solar_theory.h: the sun's geometric position from the Earth's
// heliocentric one by VSOP87 (Bretagnon and Francou), as truncated by Meeus
// (Astronomical Algorithms, 2nd ed., chapters 25 and 32 and appendix III):
// about 1" in longitude and latitude over 1900-2100, reduced to the FK5
// system.
//
// T is Julian centuries of Terrestrial Time from J2000.0 (sky_time.h).
#pragma once

#include "astro/lunar_theory.h"

namespace sky {

// Kilometres in an astronomical unit (IAU 2012).
inline constexpr double kmPerAstronomicalUnit = 149597870.7;

// The sun's centre at T seen from the Earth's centre, geometric (no
// aberration): longitude and latitude on the mean ecliptic and equinox of
// date in the FK5 system, and the distance in km (147.1 to 152.1 million).
EclipticPosition sunGeometric(double centuriesTt);

}  // namespace sky
