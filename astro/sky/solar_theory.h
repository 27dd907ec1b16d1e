// astro/sky/solar_theory.h: the sun's geometric position from the Earth's
// heliocentric one by VSOP87 (Bretagnon and Francou), as truncated by Meeus
// (Astronomical Algorithms, 2nd ed., chapters 25 and 32 and appendix III):
// about 1" in longitude and latitude over 1900-2100, reduced to the FK5
// system.
//
// T is Julian centuries of Terrestrial Time from J2000.0 (sky_time.h).
#pragma once

#include "astro/sky/lunar_theory.h"

namespace sky {

// Kilometres in an astronomical unit (IAU 2012).
inline constexpr double kmPerAstronomicalUnit = 149597870.7;

// The sun's centre at T seen from the Earth's centre, geometric (no
// aberration): longitude and latitude on the mean ecliptic and equinox of
// date in the FK5 system, and the distance in km (147.1 to 152.1 million).
EclipticPosition sunGeometric(double centuriesTt);

// The sun's geometric place around a time T0 as a quadratic in time, from
// one sum of the series with its first and second derivatives: within
// 0.003" of the series a day either side of T0 (the third derivative of the
// yearly and the monthly terms), for the price of about one position.
class SunNearTime {
public:
    explicit SunNearTime(double centuriesTt);

    // The place at T (within a day or so of T0).
    EclipticPosition at(double centuriesTt) const;

private:
    double t0_ = 0;
    // The Earth's heliocentric longitude and latitude (radians) and distance
    // (au), each with its rates per Julian millennium and per millennium^2.
    struct Quadratic {
        double value = 0, rate = 0, acceleration = 0;
    };
    Quadratic longitude_, latitude_, radius_;
};

}  // namespace sky
