// astro/sky/body_track.h: a body's geocentric vector over a span of time as
// Chebyshev series, made from a few exact positions.
//
// The sun and the moon move smoothly: over a day and a bit a series of
// degree 4 through five positions stays within 0.02" of the moon's theory,
// degree 2 through three within 0.01" of the sun's; over 16 days degree 19
// through 20 stays within 0.001" of the moon's, over 64 days degree 21
// through 22 within 0.0004" of the sun's place on the ecliptic (the run's
// ephemeris, sky_ephemeris.h). Evaluating a series costs a few dozen to a
// few hundred multiplications, against a few thousand for a position from
// the theories, so the searches for a day's events sample tracks.
#pragma once

#include <array>
#include <span>

#include "astro/sky/apparent_place.h"

namespace sky {

// The track of a body over [first, last] (days from an origin the caller
// chooses).
class BodyTrack {
public:
    // The most positions a track is made from.
    static constexpr int mostNodes = 22;

    // The track through `nodes` (2 .. mostNodes) positions from
    // `position(day)` at the Chebyshev points of [first, last].
    template <class Position>
    BodyTrack(double first, double last, int nodes, Position position) : BodyTrack(first, last, nodes) {
        const double* cosines = cosinesOfNodes();
        std::array<EquatorialVector, mostNodes> values;
        for (int k = 0; k < nodes_; ++k) values[k] = position(nodeDay(cosines, k));
        fit(cosines, values);
    }

    // The track over [first, last] of the series' coefficients as `fitted`
    // gives them (2 .. mostNodes of them): the same track, bit for bit, as
    // the one they were read from.
    BodyTrack(double first, double last, std::span<const EquatorialVector> fitted);

    // The series' coefficients, the constant's first (halved: a track's
    // value is the plain sum of c_j T_j).
    std::span<const EquatorialVector> coefficients() const { return {coefficients_.data(), static_cast<std::size_t>(nodes_)}; }

    // The vector at `day` (first <= day <= last; a little outside it
    // extrapolates).
    EquatorialVector at(double day) const;

    // The span.
    double first() const { return middle_ - halfSpan_; }
    double last() const { return middle_ + halfSpan_; }

private:
    BodyTrack(double first, double last, int nodes);
    // The table of cos(pi j (k + 1/2) / n) of this track's count n of
    // nodes, row j, column k.
    const double* cosinesOfNodes() const;
    // The day of the k-th Chebyshev point.
    double nodeDay(const double* cosines, int k) const;
    // The series' coefficients from the positions at the points.
    void fit(const double* cosines, const std::array<EquatorialVector, mostNodes>& values);

    double middle_ = 0, halfSpan_ = 0;
    int nodes_ = 0;
    std::array<EquatorialVector, mostNodes> coefficients_{};
};

}  // namespace sky
