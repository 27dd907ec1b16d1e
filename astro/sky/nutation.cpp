#include "astro/sky/nutation.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "astro/sky/angle_multiples.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// One term of table 22.A: multiples of D, M, M', F and Omega, and the
// coefficients of delta psi (sine) and delta epsilon (cosine) in units of
// 0.0001", each with its change per Julian century.
struct NutationTerm {
    std::int8_t d, m, mPrime, f, omega;
    double psi, psiPerCentury, epsilon, epsilonPerCentury;
};

constexpr NutationTerm nutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
};
static_assert(std::size(nutationTerms) == 63);

// The angles of the terms, in the order of their products: D, M, M', F, Omega.
constexpr int angleCount = 5;
// A term's multiples run from -3 to 3.
constexpr int multiples = 7;

// A term's nonzero multiples, each as the index angle * multiples + multiple + 3
// of its phasor in a table of every angle's multiples, in the order of the
// angles. A zero multiple's phasor is exactly 1, which the product leaves
// as it is: the product of the others is the same to the last bit.
struct TermFactors {
    int count = 0;
    std::array<std::uint8_t, angleCount> index{};
};

constexpr std::array<TermFactors, std::size(nutationTerms)> factorsOfEachTerm() {
    std::array<TermFactors, std::size(nutationTerms)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const NutationTerm& term = nutationTerms[i];
        const int multiple[angleCount] = {term.d, term.m, term.mPrime, term.f, term.omega};
        for (int angle = 0; angle < angleCount; ++angle)
            if (multiple[angle] != 0)
                all[i].index[all[i].count++] = static_cast<std::uint8_t>(angle * multiples + multiple[angle] + 3);
    }
    return all;
}

constexpr std::array<TermFactors, std::size(nutationTerms)> factorsOfTerms = factorsOfEachTerm();

// A cubic in T, degrees.
double cubic(double c0, double c1, double c2, double c3, double t) { return c0 + t * (c1 + t * (c2 + t * c3)); }

}  // namespace

Nutation nutationAt(double t) {
    // The fundamental arguments of chapter 22, degrees.
    const AngleMultiples<2> d(cubic(297.85036, 445267.111480, -0.0019142, 1.0 / 189474, t) * radiansPerDegree);
    const AngleMultiples<2> m(cubic(357.52772, 35999.050340, -0.0001603, -1.0 / 300000, t) * radiansPerDegree);
    const AngleMultiples<3> mPrime(cubic(134.96298, 477198.867398, 0.0086972, 1.0 / 56250, t) * radiansPerDegree);
    const AngleMultiples<2> f(cubic(93.27191, 483202.017538, -0.0036825, 1.0 / 327270, t) * radiansPerDegree);
    const AngleMultiples<2> omega(cubic(125.04452, -1934.136261, 0.0020708, 1.0 / 450000, t) * radiansPerDegree);
    constexpr std::size_t tableSize = angleCount * multiples;
    std::array<Phasor, tableSize> table{};
    for (int k = -2; k <= 2; ++k) {
        table[0 * multiples + k + 3] = d[k];
        table[1 * multiples + k + 3] = m[k];
        table[3 * multiples + k + 3] = f[k];
        table[4 * multiples + k + 3] = omega[k];
    }
    for (int k = -3; k <= 3; ++k) table[2 * multiples + k + 3] = mPrime[k];
    double psi = 0, epsilon = 0;
    for (std::size_t i = 0; i < std::size(nutationTerms); ++i) {
        const NutationTerm& term = nutationTerms[i];
        const TermFactors& factors = factorsOfTerms[i];
        Phasor argument = table[factors.index[0]];
        for (int k = 1; k < factors.count; ++k) argument = argument * table[factors.index[k]];
        psi += (term.psi + term.psiPerCentury * t) * argument.sin;
        epsilon += (term.epsilon + term.epsilonPerCentury * t) * argument.cos;
    }
    // Units of 0.0001" to degrees.
    constexpr double degreesPerUnit = 1e-4 / arcSecondsPerDegree;
    return Nutation{psi * degreesPerUnit, epsilon * degreesPerUnit};
}

double meanObliquityDegrees(double t) {
    // Laskar's polynomial in U = T / 100, arc seconds.
    constexpr double seconds[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                  -39.05,    7.12,     27.87, 5.79,    2.45};
    const double u = t / 100;
    double sum = 0;
    for (int k = static_cast<int>(std::size(seconds)) - 1; k >= 0; --k) sum = sum * u + seconds[k];
    return sum / arcSecondsPerDegree;
}

TrueEquinox trueEquinoxAt(double t) {
    TrueEquinox equinox;
    equinox.nutation = nutationAt(t);
    equinox.trueObliquityDegrees = meanObliquityDegrees(t) + equinox.nutation.obliquityDegrees;
    return equinox;
}

}  // namespace sky
