#include "astro/sky/body_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

namespace {

// cos(pi j (k + 1/2) / n) for every n up to the most nodes: the Chebyshev
// points (j = 1) and the fit's weights.
struct ChebyshevCosines {
    // [n][j][k]
    std::array<std::array<std::array<double, BodyTrack::mostNodes>, BodyTrack::mostNodes>, BodyTrack::mostNodes + 1>
        of{};

    ChebyshevCosines() {
        for (int n = 1; n <= BodyTrack::mostNodes; ++n)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k) of[n][j][k] = std::cos(std::numbers::pi * j * (k + 0.5) / n);
    }
};

const ChebyshevCosines& cosines() {
    static const ChebyshevCosines table;
    return table;
}

}  // namespace

BodyTrack::BodyTrack(double first, double last, int nodes)
    : middle_((first + last) / 2), halfSpan_((last - first) / 2), nodes_(std::clamp(nodes, 2, mostNodes)) {}

double BodyTrack::nodeDay(int k) const { return middle_ + halfSpan_ * cosines().of[nodes_][1][k]; }

void BodyTrack::fit(const std::array<EquatorialVector, mostNodes>& values) {
    const auto& c = cosines().of[nodes_];
    for (int j = 0; j < nodes_; ++j) {
        EquatorialVector sum;
        for (int k = 0; k < nodes_; ++k) {
            sum.x += values[k].x * c[j][k];
            sum.y += values[k].y * c[j][k];
            sum.z += values[k].z * c[j][k];
        }
        // The first coefficient halved, so that the sum needs no exception.
        const double weight = (j == 0 ? 1.0 : 2.0) / nodes_;
        coefficients_[j] = EquatorialVector{sum.x * weight, sum.y * weight, sum.z * weight};
    }
}

EquatorialVector BodyTrack::at(double day) const {
    // Clenshaw's recurrence for the three series at once.
    const double x = (day - middle_) / halfSpan_;
    EquatorialVector b1, b2;
    for (int j = nodes_ - 1; j >= 1; --j) {
        const EquatorialVector& c = coefficients_[j];
        const EquatorialVector b{2 * x * b1.x - b2.x + c.x, 2 * x * b1.y - b2.y + c.y, 2 * x * b1.z - b2.z + c.z};
        b2 = b1;
        b1 = b;
    }
    const EquatorialVector& c0 = coefficients_[0];
    return EquatorialVector{x * b1.x - b2.x + c0.x, x * b1.y - b2.y + c0.y, x * b1.z - b2.z + c0.z};
}

}  // namespace sky
