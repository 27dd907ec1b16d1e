#include "platform/gazetteer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double greatCircleKilometres(double latitude1, double longitude1, double latitude2, double longitude2) {
    constexpr double radiansPerDegree = std::numbers::pi / 180;
    const double phi1 = latitude1 * radiansPerDegree;
    const double phi2 = latitude2 * radiansPerDegree;
    const double halfDeltaPhi = (phi2 - phi1) / 2;
    const double halfDeltaLambda = (longitude2 - longitude1) * radiansPerDegree / 2;
    const double h = std::sin(halfDeltaPhi) * std::sin(halfDeltaPhi) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(halfDeltaLambda) * std::sin(halfDeltaLambda);
    // Rounding may carry h a little past 1 for two opposite points.
    return 2 * earthMeanRadiusKilometres * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}
