// astro/angles.h: the angle functions the rise, set and period computations share.
//
// All single precision; the inverse functions return radians.
#pragma once

// atan(x / sqrt(1 - x^2)), radians; -pi/2 and pi/2 (single pi) at x = -1 and 1.
float arcsine(float x);

// 1.570796 - atan(x / sqrt(1 - x^2)), radians 0..pi, with the single value of
// 1.570796 in place of pi/2; 0 and the single pi at x = 1 and -1.
float arccosine(float x);

// a - b in degrees, plus 360 when b > a; 0 <= r < 360 for a and b in 0..360.
float angleDifference(float a, float b);

// Degrees and minutes written ddd.mm (sign kept) as decimal degrees: 86.11 -> 86.18333.
float degreesMinutesToDegrees(float x);

// Decimal degrees written as degrees and minutes ddd.mm (the minutes with
// their fraction, sign kept): 44.98 -> 44.5880.
float degreesMinutesOf(double degrees);

// The part of a turn that `angle` passes beyond whole turns, in degrees
// 0 <= r < 360, also for negative angles: (angle / turn - INT(angle / turn)) x 360.
float turnFractionDegrees(double angle, double turn);
