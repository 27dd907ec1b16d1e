#include "astro/sky/body_track.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace sky {

namespace {

// cos(pi j (k + 1/2) / n) for j, k < n (row j, column k) of a count n of
// nodes: the Chebyshev points (j = 1) and the fit's weights. Each count's
// table is made when a track of that count is first made, so that a run
// pays only for the counts it uses.
class ChebyshevCosines {
public:
    const double* of(int n) {
        std::call_once(once_[n], [this, n] {
            std::vector<double>& table = tables_[n];
            table.resize(static_cast<std::size_t>(n) * n);
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k) table[j * n + k] = std::cos(std::numbers::pi * j * (k + 0.5) / n);
        });
        return tables_[n].data();
    }

private:
    std::array<std::once_flag, BodyTrack::mostNodes + 1> once_;
    std::array<std::vector<double>, BodyTrack::mostNodes + 1> tables_;
};

ChebyshevCosines& cosines() {
    static ChebyshevCosines table;
    return table;
}

}  // namespace

BodyTrack::BodyTrack(double first, double last, int nodes)
    : middle_((first + last) / 2), halfSpan_((last - first) / 2), nodes_(std::clamp(nodes, 2, mostNodes)) {}

BodyTrack::BodyTrack(double first, double last, std::span<const EquatorialVector> fitted)
    : BodyTrack(first, last, static_cast<int>(fitted.size())) {
    std::copy_n(fitted.begin(), std::min(fitted.size(), static_cast<std::size_t>(nodes_)), coefficients_.begin());
}

const double* BodyTrack::cosinesOfNodes() const { return cosines().of(nodes_); }

double BodyTrack::nodeDay(const double* cosines, int k) const { return middle_ + halfSpan_ * cosines[nodes_ + k]; }

void BodyTrack::fit(const double* cosines, const std::array<EquatorialVector, mostNodes>& values) {
    for (int j = 0; j < nodes_; ++j) {
        const double* c = cosines + j * nodes_;
        EquatorialVector sum;
        for (int k = 0; k < nodes_; ++k) {
            sum.x += values[k].x * c[k];
            sum.y += values[k].y * c[k];
            sum.z += values[k].z * c[k];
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
