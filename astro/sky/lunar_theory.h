// astro/sky/lunar_theory.h: the moon's geocentric position from the ELP-2000/82
// lunar theory as Meeus publishes it (Astronomical Algorithms, 2nd ed.,
// chapter 47): every periodic term of tables 47.A (longitude and distance)
// and 47.B (latitude), with the factor E of the Earth's orbital
// eccentricity and the additive terms of Venus, Jupiter and the Earth's
// flattening. About 10" in longitude and 4" in latitude over 1900-2100.
//
// T is Julian centuries of Terrestrial Time from J2000.0 (sky_time.h).
#pragma once

namespace sky {

// A position in ecliptic coordinates referred to the mean equinox of date.
struct EclipticPosition {
    double longitudeDegrees = 0;  // 0 <= x < 360
    double latitudeDegrees = 0;   // -90 .. 90
    double distanceKm = 0;        // from the Earth's centre to the body's
};

// The moon's centre at T, seen from the Earth's centre: longitude and
// latitude on the mean ecliptic and equinox of date (no nutation), the
// distance in km (356,000 .. 407,000).
EclipticPosition moonGeocentric(double centuriesTt);

// The moon's mean longitude L' at T, degrees 0 <= x < 360 (referred to the
// mean equinox of date, with the light-time of the theory).
double moonMeanLongitudeDegrees(double centuriesTt);

}  // namespace sky
