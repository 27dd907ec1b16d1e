// astro/angles.cpp: the angle functions the rise, set and period computations share.
#include "astro/angles.h"

#include <cmath>

#include "astro/run_tables.h"

namespace {

// Stands in for pi / 2; the single value 1.57079601287..., not pi / 2 itself.
constexpr float quarterTurn = 1.570796f;

// atan(x / sqrt(1 - x^2)): the square and the difference in single, the
// square root, the quotient and the arctangent in double.
double arctangentForm(float x) {
    const float remainder = 1 - x * x;
    return std::atan(x / std::sqrt(static_cast<double>(remainder)));
}

}  // namespace

float arcsine(float x) {
    // The quotient would divide by zero at the limits; callers reject |x| > 1
    // beforehand, so only exactly 1 and -1 need the limits themselves.
    if (x >= 1) return runTables::piSingle / 2;
    if (x <= -1) return -runTables::piSingle / 2;
    return static_cast<float>(arctangentForm(x));
}

float arccosine(float x) {
    if (x >= 1) return 0;
    if (x <= -1) return runTables::piSingle;
    return static_cast<float>(quarterTurn - arctangentForm(x));
}

float angleDifference(float a, float b) {
    float r = a - b;
    if (b > a) r = r + 360;
    return r;
}

float degreesMinutesToDegrees(float x) {
    const float sign = x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
    const float magnitude = std::fabs(x);
    const float degrees = std::floor(magnitude);
    return sign * (degrees + (magnitude - degrees) * 100 / 60);
}

float degreesMinutesOf(double degrees) {
    const double magnitude = std::fabs(degrees);
    const double whole = std::floor(magnitude);
    return static_cast<float>(std::copysign(whole + (magnitude - whole) * 60 / 100, degrees));
}

float turnFractionDegrees(double angle, double turn) {
    const double turns = angle / turn;
    return static_cast<float>((turns - std::floor(turns)) * 360);
}
