// astro/sky/apparent_place.h: the apparent geocentric places of the sun and the
// moon, referred to the true equator and equinox of date.
//
// The moon (lunar_theory.h) with the nutation in longitude (Meeus 47); the
// sun (solar_theory.h) with the nutation and the aberration, -20.4898" / R
// (Meeus 25). Ecliptic to equatorial with the true obliquity (Meeus 13).
// T is Julian centuries of Terrestrial Time from J2000.0 (sky_time.h).
#pragma once

#include "astro/sky/lunar_theory.h"
#include "astro/sky/nutation.h"
#include "astro/sky/sky_time.h"
#include "astro/sky/solar_theory.h"

namespace sky {

// A geocentric position as a vector, km: x towards the true equinox of
// date, z towards the true north celestial pole, y 90 degrees east of x.
struct EquatorialVector {
    double x = 0, y = 0, z = 0;
};

// A geocentric (or topocentric) equatorial position.
struct EquatorialPosition {
    double rightAscensionDegrees = 0;  // 0 <= x < 360
    double declinationDegrees = 0;     // -90 .. 90
    double distanceKm = 0;
};

// The moon's apparent ecliptic place at T: longitude with the nutation
// `equinox.nutation` added, on the ecliptic of date.
EclipticPosition apparentMoonEcliptic(double centuriesTt, const TrueEquinox& equinox);

// The sun's apparent ecliptic place at T, with nutation and aberration.
EclipticPosition apparentSunEcliptic(double centuriesTt, const TrueEquinox& equinox);

// The same from the sun's expansion around a nearby time (within a day).
EclipticPosition apparentSunEcliptic(const SunNearTime& expansion, double centuriesTt, const TrueEquinox& equinox);

// An ecliptic place as a vector of the true equator, with the obliquity of
// `equinox`.
EquatorialVector equatorialVector(const EclipticPosition& ecliptic, const TrueEquinox& equinox);

// A vector of the true equator as an ecliptic place of date, with the
// obliquity of `equinox` (the inverse of equatorialVector).
EclipticPosition eclipticPosition(const EquatorialVector& v, const TrueEquinox& equinox);

// The turn from the true equator to the ecliptic of an equinox, for the
// places of several vectors: the true obliquity's cosine and sine.
struct EclipticTurn {
    explicit EclipticTurn(const TrueEquinox& equinox);
    double cosObliquity = 1, sinObliquity = 0;
};

// eclipticPosition with the turn worked out before: the same place to the bit.
EclipticPosition eclipticPosition(const EquatorialVector& v, const EclipticTurn& turn);

// Its longitude alone, degrees 0 <= x < 360: the same to the bit.
double eclipticLongitudeDegrees(const EquatorialVector& v, const EclipticTurn& turn);

// A vector as right ascension, declination and distance.
EquatorialPosition equatorialPosition(const EquatorialVector& v);

// The moon's apparent geocentric place at an instant.
EquatorialPosition apparentMoon(Instant at);

// The sun's apparent geocentric place at an instant.
EquatorialPosition apparentSun(Instant at);

// The moon's geocentric semi-diameter at a distance (km), degrees: the
// moon's radius 0.272481 Earth equatorial radii seen from that distance
// (0.245 to 0.280 degrees over the month).
double moonSemiDiameterDegrees(double distanceKm);

// The sun's semi-diameter at a distance (km), degrees: 959.63" at 1 au.
double sunSemiDiameterDegrees(double distanceKm);

// The Earth's equatorial radius, km (IAU 1976, as Meeus).
inline constexpr double earthEquatorialRadiusKm = 6378.14;

// The moon's radius in Earth equatorial radii (Meeus 55).
inline constexpr double moonRadiusInEarthRadii = 0.272481;

}  // namespace sky
