// astro/sky/sky_time.h: instants in Universal Time and the time scales of the
// sky engine.
//
// An instant is a Julian Day in Universal Time (UT1; civil UTC stays within
// 0.9 s of it, which the engine does not tell apart). The theories of the sun
// and the moon run in Terrestrial Time, TT = UT + Delta-T. Julian centuries
// are counted from J2000.0 (Julian Day 2451545.0) in days of 86400 s.
// Everything is double precision.
#pragma once

namespace sky {

// J2000.0, the epoch of the theories' Julian centuries: a Julian Day.
inline constexpr double j2000JulianDay = 2451545.0;
// 1970 January 1, 0h UT, the epoch of the system's clock: a Julian Day.
inline constexpr double unixEpochJulianDay = 2440587.5;

// The units of a day and of a Julian century.
inline constexpr double hoursPerDay = 24;
inline constexpr double minutesPerDay = 1440;
inline constexpr double secondsPerDay = 86400;
inline constexpr double daysPerJulianCentury = 36525;

// An instant: a Julian Day in Universal Time (days; 2451545.0 is 2000
// January 1, 12h UT). A double keeps it to about 50 microseconds.
struct Instant {
    double julianDayUt = 0;
};

// A span of Universal Time, start included, end excluded.
struct TimeWindow {
    Instant start;
    Instant end;
};

// Days from the first instant to the second (negative when it comes first).
inline double daysBetween(Instant from, Instant to) { return to.julianDayUt - from.julianDayUt; }

// The instant `days` days after `at` (a negative count goes back).
inline Instant addDays(Instant at, double days) { return Instant{at.julianDayUt + days}; }

// The instant of a Gregorian calendar date (month 1..12, day 1..31) and
// `hoursUt` hours (0 <= h < 24, or beyond: they run on into the next days)
// of Universal Time.
Instant instantFromCalendar(int year, int month, int day, double hoursUt);

// The instant `seconds` seconds after 1970 January 1, 0h UT, counted in
// days of 86400 s as the system clock counts them.
Instant instantFromUnixSeconds(double seconds);

// Seconds after 1970 January 1, 0h UT, in days of 86400 s.
double unixSeconds(Instant at);

// Delta-T = TT - UT, seconds: the polynomials of Espenak and Meeus
// (Five Millennium Canon of Solar Eclipses, 2006), fitted to the observed
// values from 1900 to 2005 (within about a second) and extrapolated after
// (76 s in 2027, 93 s in 2050, 203 s in 2100; the later years' true value
// is unknown to tens of seconds). Before 1900 and after 2150 the long-term
// parabola -20 + 32 u^2 (u in centuries from 1820) of the same authors.
double deltaTSeconds(Instant at);

// Julian centuries of Terrestrial Time from J2000.0 (2451545.0 TT) at `at`.
double julianCenturiesTt(Instant at);

// Julian centuries of Universal Time from 2451545.0 UT, the argument of
// the sidereal time.
double julianCenturiesUt(Instant at);

}  // namespace sky
