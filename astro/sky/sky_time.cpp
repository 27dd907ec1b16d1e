/*
 * Turns calendar dates and Unix seconds into Julian Days, and Julian Days into Julian centuries.
 * The Terrestrial Time count first passes through a Delta-T chosen by decimal year, while the
 * Universal Time count skips it. Every function depends on its arguments alone, so calls may come
 * in any order.
 */
#include "astro/sky/sky_time.h"

#include <cmath>

namespace sky {

namespace {

// The mean Gregorian year in days, for the decimal year of Delta-T.
constexpr double daysPerGregorianYear = 365.2425;
// 2000 January 1, 0h UT, the start of the decimal year 2000.0.
constexpr double year2000JulianDay = 2451544.5;

// Delta-T of the decimal year y by the Espenak-Meeus polynomials, seconds.
double deltaTOfYear(double y) {
    if (y >= 1900 && y < 1920) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y >= 1920 && y < 1941) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y >= 1941 && y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1961 && y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1986 && y < 2005) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y >= 2005 && y < 2050) {
        const double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    // Reached before 1900 and from 2050 on. The linear term below fades to zero at 2150, joining
    // the plain parabola without a step: for 2100, u = 2.8 gives 230.88 - 28.14 = 202.74 s.
    const double u = (y - 1820) / 100;
    if (y >= 2050 && y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

}  // namespace

Instant instantFromCalendar(int year, int month, int day, double hoursUt) {
    // Meeus, Astronomical Algorithms, chapter 7, for the Gregorian calendar.
    if (month <= 2) {
        // January and February count as months 13 and 14 of the year before, which puts the leap
        // day last.
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    // For 2000 January 1, taken as month 13 of 1999, b = -13 and the sum is 2452653 + 428 + 1 - 13
    // - 1524.5 = 2451544.5.
    const double julianDay = std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
    return Instant{julianDay + hoursUt / 24};
}

Instant instantFromUnixSeconds(double seconds) { return Instant{unixEpochJulianDay + seconds / secondsPerDay}; }

double unixSeconds(Instant at) { return (at.julianDayUt - unixEpochJulianDay) * secondsPerDay; }

double deltaTSeconds(Instant at) {
    return deltaTOfYear(2000 + (at.julianDayUt - year2000JulianDay) / daysPerGregorianYear);
}

double julianCenturiesTt(Instant at) {
    // Delta-T is in seconds, so it is divided into days before it joins the Julian Day.
    return (at.julianDayUt + deltaTSeconds(at) / secondsPerDay - j2000JulianDay) / daysPerJulianCentury;
}

double julianCenturiesUt(Instant at) { return (at.julianDayUt - j2000JulianDay) / daysPerJulianCentury; }

}  // namespace sky
