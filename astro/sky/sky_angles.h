// astro/sky/sky_angles.h: the angle units of the sky engine, in double.
#pragma once

#include <cmath>
#include <numbers>

namespace sky {

// Degrees to radians, radians to degrees, arc seconds in a degree.
inline constexpr double radiansPerDegree = std::numbers::pi / 180;
inline constexpr double degreesPerRadian = 180 / std::numbers::pi;
inline constexpr double arcSecondsPerDegree = 3600;

// An angle reduced to 0 <= x < 360 degrees.
inline double reducedDegrees(double x) {
    const double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360 : r;
}

}  // namespace sky
