// astro/fixed/ephemeris.h: the small sun and moon ephemeris.
//
// Angles are radians unless a name says degrees. Precision: double unless a
// field is marked single. T is Julian centuries of 36525 days from 1899
// December 31, 12h Universal Time. None of the mean elements is reduced to one
// turn unless a comment says so.
#pragma once

#include <span>

// The sun's and moon's elements for one day at 0h Universal Time.
struct DailyElements {
    double siderealDegrees = 0;     // Greenwich mean sidereal time, degrees 0 <= x < 360
    double moonRightAscension = 0;  // radians, not reduced
    float moonRaDegrees = 0;        // degrees 0 <= x < 360, single
    double moonLongitude = 0;       // radians, not reduced
    double sunLongitude = 0;        // radians, not reduced
};

// The sun at a time T.
struct SunPosition {
    double longitude = 0;       // true longitude, radians, not reduced
    double rightAscension = 0;  // radians, not reduced
    float sinDeclination = 0;   // single
    float declination = 0;      // radians, single
};

// The moon at a time T.
struct MoonPosition {
    double longitude = 0;       // true longitude, radians, from the mean longitude reduced to one turn
    double rightAscension = 0;  // radians
    double node = 0;            // longitude of the ascending node, radians, not reduced
    float sinDeclination = 0;   // single; 0 unless the declination was asked for
    float declination = 0;      // radians, single; 0 unless asked for
};

// Which value of the 12.03288 h in sidereal time: the sun's times take the
// double value, the daily elements and the moon's times the single one
// (12.0328798294...).
enum class SiderealShift { Double, Single };

// T for `hoursUt` hours after 0h UT of the day `dayNumber`.
double julianCenturies(float dayNumber, double hoursUt);

// Greenwich mean sidereal time at 0h UT of `dayNumber`, hours 0 <= x < 24.
double siderealTimeAt0h(float dayNumber, SiderealShift shift);

// The sun at T from its mean longitude and perigee and two periodic terms.
SunPosition sunPosition(double t);

// The moon at T; the declination only when `withDeclination` is set.
MoonPosition moonPosition(double t, bool withDeclination);

// One moon position asked for: the time T and whether the declination is
// wanted.
struct MoonPositionRequest {
    double t = 0;
    bool withDeclination = false;
};

// The moon for each request (moons[k] for requests[k], each exactly as
// moonPosition gives it), worked out step by step for all of them side by
// side: the positions do not depend on each other, so the processor overlaps
// their sines instead of waiting for each in turn. `moons` holds at least as
// many entries as `requests`.
void moonPositions(std::span<const MoonPositionRequest> requests, std::span<MoonPosition> moons);

// The elements of `dayNumber` at 0h UT.
DailyElements computeDailyElements(float dayNumber);
