// astro/sky/nutation.h: the nutation and the obliquity of the ecliptic.
//
// The IAU 1980 theory of nutation as published by Meeus (Astronomical
// Algorithms, 2nd ed., chapter 22, table 22.A: all 63 terms, to 0.0001"),
// and the mean obliquity by Laskar's polynomial (22.3). T is Julian
// centuries of Terrestrial Time from J2000.0 (sky_time.h); good for
// several centuries around 2000.
#pragma once

namespace sky {

// The nutation at an instant, degrees.
struct Nutation {
    double longitudeDegrees = 0;  // in longitude, delta psi, within +-0.006 degrees (about 20")
    double obliquityDegrees = 0;  // in obliquity, delta epsilon, within +-0.003 degrees (about 10")
};

// The nutation at T.
Nutation nutationAt(double centuriesTt);

// The mean obliquity of the ecliptic at T, degrees (23.4393 at J2000.0).
double meanObliquityDegrees(double centuriesTt);

// The orientation of the true equator and equinox of date, which the
// apparent positions are referred to.
struct TrueEquinox {
    Nutation nutation;
    double trueObliquityDegrees = 0;  // mean obliquity + delta epsilon
};

// The nutation and true obliquity at T.
TrueEquinox trueEquinoxAt(double centuriesTt);

}  // namespace sky
