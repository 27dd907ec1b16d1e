// astro/sky/sky_angles.h: the angle units of the sky engine, in double.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sky {

// Degrees to radians, radians to degrees, arc seconds in a degree.
inline constexpr double radiansPerDegree = std::numbers::pi / 180;
inline constexpr double degreesPerRadian = 180 / std::numbers::pi;
inline constexpr double arcSecondsPerDegree = 3600;

// An angle reduced to 0 <= x < 360 degrees.
inline double reducedDegrees(double x) {
    // The remainder of std::fmod(x, 360) to the last bit, without the
    // library's long division: for the n whole turns in x, 360 n is exact and
    // so is x - 360 n (the two within a factor 2 of each other). x / 360
    // never rounds up to a whole number of turns: the doubles just below
    // 360 n lie further below it than half a step of the quotients below n
    // (360 is 1.40625 times a power of 2), so the truncation counts the
    // turns. A remainder of 0 keeps the sign of x, as fmod's does.
    double r;
    if (std::fabs(x) < 0x1p40) {
        const double n = static_cast<double>(static_cast<std::int64_t>(x / 360.0));
        r = x - n * 360.0;
        if (r == 0) r = std::copysign(0.0, x);
    } else {
        r = std::fmod(x, 360.0);
    }
    return r < 0 ? r + 360 : r;
}

}  // namespace sky
