// astro/ephemeris.h: the small sun and moon ephemeris.
//
// Angles are radians unless a name says degrees. Precision: double unless a
// field is marked single.
#pragma once

struct SessionState;

// The sun's and moon's elements for one day at 0h Universal Time.
struct DailyElements {
    double siderealDegrees = 0;     // Greenwich mean sidereal time, degrees 0 <= x < 360
    double moonRightAscension = 0;  // radians, not reduced
    float moonRaDegrees = 0;        // degrees 0 <= x < 360, single
    double moonLongitude = 0;       // radians, not reduced
    double sunLongitude = 0;        // radians, not reduced
};

// The elements of `dayNumber` at 0h UT.
DailyElements computeDailyElements(float dayNumber);

// After a weekly table's row of a month's last day: monthLength for the new
// month and the starting moon and sidereal values for the current dayNumber.
void reseedDailyElements(SessionState& session);
