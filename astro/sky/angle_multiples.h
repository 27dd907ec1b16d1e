// astro/sky/angle_multiples.h: the sines and cosines of small whole multiples of
// a few angles, for series whose terms are sines of combinations like
// 2D - M + F.
//
// Two sines and cosines per angle make every multiple by the addition
// theorems, and each term's sine and cosine by three complex products, in
// place of a sine and a cosine per term. The rounding error of a product is
// about 1e-16; the series lose nothing at their 1e-6 degree precision.
#pragma once

#include <array>
#include <cmath>

namespace sky {

// cos x + i sin x of an angle x.
struct Phasor {
    double cos = 1;
    double sin = 0;
};

// The phasor of the sum of the two angles.
inline Phasor operator*(Phasor a, Phasor b) {
    return Phasor{a.cos * b.cos - a.sin * b.sin, a.sin * b.cos + a.cos * b.sin};
}

// The largest angle smallAnglePhasor takes, radians.
inline constexpr double smallAngleLimitRadians = 0.3;

// The phasor of a small angle x (radians, |x| <= smallAngleLimitRadians)
// by the sine's and cosine's series, to 3e-17: cheaper than std::cos and
// std::sin, and the same to their rounding.
inline Phasor smallAnglePhasor(double x) {
    // The series' coefficients, 1 / k!.
    constexpr double c2 = 1.0 / 2, c3 = 1.0 / 6, c4 = 1.0 / 24, c5 = 1.0 / 120, c6 = 1.0 / 720, c7 = 1.0 / 5040,
                     c8 = 1.0 / 40320, c9 = 1.0 / 362880, c10 = 1.0 / 3628800, c11 = 1.0 / 39916800,
                     c12 = 1.0 / 479001600;
    const double x2 = x * x;
    const double sinSeries = 1 - x2 * (c3 - x2 * (c5 - x2 * (c7 - x2 * (c9 - x2 * c11))));
    const double cosSeries = 1 - x2 * (c2 - x2 * (c4 - x2 * (c6 - x2 * (c8 - x2 * (c10 - x2 * c12)))));
    return Phasor{cosSeries, x * sinSeries};
}

// The phasors of k x for k = -largest .. largest of an angle x (radians).
template <int largest>
class AngleMultiples {
public:
    explicit AngleMultiples(double radians) {
        const Phasor once{std::cos(radians), std::sin(radians)};
        at_[largest] = Phasor{};
        for (int k = 1; k <= largest; ++k) {
            const Phasor p = at_[largest + k - 1] * once;
            at_[largest + k] = p;
            at_[largest - k] = Phasor{p.cos, -p.sin};
        }
    }

    // The phasor of k x, -largest <= k <= largest.
    Phasor operator[](int k) const { return at_[largest + k]; }

private:
    std::array<Phasor, 2 * largest + 1> at_{};
};

}  // namespace sky
