#include "astro/sky/lunar_theory.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "astro/sky/angle_multiples.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// A term of table 47.A: multiples of D, M, M' and F, and the coefficients
// of the sine in longitude (0.000001 degree) and of the cosine in distance
// (0.001 km).
struct LongitudeDistanceTerm {
    std::int8_t d, m, mPrime, f;
    std::int32_t longitude, distance;
};

// A term of table 47.B: multiples of D, M, M' and F, and the coefficient of
// the sine in latitude (0.000001 degree).
struct LatitudeTerm {
    std::int8_t d, m, mPrime, f;
    std::int32_t latitude;
};

constexpr LongitudeDistanceTerm longitudeDistanceTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},   {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},      {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},      {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},      {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},      {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},       {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},      {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},       {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},           {2, -2, -1, 0, 2048, -4950},      {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},           {4, -1, -1, 0, 1215, -3958},      {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},        {2, 1, 1, 0, -810, 2616},         {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},       {2, 2, -1, 0, -700, 2354},        {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},           {4, 0, 1, 0, 549, -1423},         {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},        {1, 0, -2, 0, -487, -1739},       {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},       {1, 1, 1, 0, 351, 0},             {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},            {2, -1, 2, 0, 327, 0},            {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},            {2, 0, 3, 0, 294, 0},             {2, 0, -1, -2, 0, 8752},
};
static_assert(std::size(longitudeDistanceTerms) == 60);

constexpr LatitudeTerm latitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},  {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216}, {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463}, {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828}, {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},  {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335}, {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},   {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},  {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},  {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},   {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},   {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},   {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166}, {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},  {2, -2, 0, 1, 107},
};
static_assert(std::size(latitudeTerms) == 60);

// A term's phasor as the product of two from tables made once per T: that
// of d D + m M (d 0..4, m -2..2, row d, column m + 2 of five) and that of
// m' M' + f F (m' -4..4, f -3..3, row m' + 4, column f + 3 of seven); and
// the power of the eccentricity factor, |m|.
struct TermIndex {
    std::uint8_t dm, mf, e;
};

constexpr TermIndex indexOf(int d, int m, int mPrime, int f) {
    return TermIndex{static_cast<std::uint8_t>(d * 5 + m + 2), static_cast<std::uint8_t>((mPrime + 4) * 7 + f + 3),
                     static_cast<std::uint8_t>(m < 0 ? -m : m)};
}

template <class Term, std::size_t count>
constexpr std::array<TermIndex, count> indicesOf(const Term (&terms)[count]) {
    std::array<TermIndex, count> all{};
    for (std::size_t i = 0; i < count; ++i) all[i] = indexOf(terms[i].d, terms[i].m, terms[i].mPrime, terms[i].f);
    return all;
}

constexpr auto longitudeDistanceIndices = indicesOf(longitudeDistanceTerms);
constexpr auto latitudeIndices = indicesOf(latitudeTerms);

// A quartic in T, degrees.
double quartic(double c0, double c1, double c2, double c3, double c4, double t) {
    return c0 + t * (c1 + t * (c2 + t * (c3 + t * c4)));
}

}  // namespace

double moonMeanLongitudeDegrees(double t) {
    return reducedDegrees(quartic(218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841, -1.0 / 65194000, t));
}

EclipticPosition moonGeocentric(double t) {
    // The mean elements (47.1 to 47.5), degrees, reduced before the
    // multiples are made of them.
    const double lPrime = moonMeanLongitudeDegrees(t);
    const double dDegrees = reducedDegrees(quartic(297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868, -1.0 / 113065000, t));
    const double mDegrees = reducedDegrees(quartic(357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000, 0, t));
    const double mPrimeDegrees = reducedDegrees(quartic(134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699, -1.0 / 14712000, t));
    const double fDegrees = reducedDegrees(quartic(93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000, 1.0 / 863310000, t));
    const AngleMultiples<4> d(dDegrees * radiansPerDegree);
    const AngleMultiples<2> m(mDegrees * radiansPerDegree);
    const AngleMultiples<4> mPrime(mPrimeDegrees * radiansPerDegree);
    const AngleMultiples<3> f(fDegrees * radiansPerDegree);
    // The phasors of every d D + m M (d 0..4, m -2..2) and of every
    // m' M' + f F (m' -4..4, f -3..3), so that each term takes one product.
    std::array<Phasor, 5 * 5> dm{};
    for (int i = 0; i <= 4; ++i)
        for (int j = -2; j <= 2; ++j) dm[i * 5 + j + 2] = d[i] * m[j];
    std::array<Phasor, 9 * 7> mf{};
    for (int i = -4; i <= 4; ++i)
        for (int j = -3; j <= 3; ++j) mf[(i + 4) * 7 + j + 3] = mPrime[i] * f[j];
    // The decrease of the Earth's orbital eccentricity, for the terms in M.
    const double e = 1 - t * (0.002516 + t * 0.0000074);
    const double eFactor[] = {1, e, e * e};

    double sumLongitude = 0, sumDistance = 0, sumLatitude = 0;
    for (std::size_t i = 0; i < std::size(longitudeDistanceTerms); ++i) {
        const TermIndex& index = longitudeDistanceIndices[i];
        const Phasor argument = dm[index.dm] * mf[index.mf];
        const double scale = eFactor[index.e];
        sumLongitude += scale * longitudeDistanceTerms[i].longitude * argument.sin;
        sumDistance += scale * longitudeDistanceTerms[i].distance * argument.cos;
    }
    for (std::size_t i = 0; i < std::size(latitudeTerms); ++i) {
        const TermIndex& index = latitudeIndices[i];
        const Phasor argument = dm[index.dm] * mf[index.mf];
        sumLatitude += eFactor[index.e] * latitudeTerms[i].latitude * argument.sin;
    }

    // The additive terms: Venus (A1), Jupiter (A2), the flattening of the
    // Earth (L' - F and the latitude terms in L').
    const double a1 = (119.75 + 131.849 * t) * radiansPerDegree;
    const double a2 = (53.09 + 479264.290 * t) * radiansPerDegree;
    const double a3 = (313.45 + 481266.484 * t) * radiansPerDegree;
    const double lRadians = lPrime * radiansPerDegree;
    const double fRadians = fDegrees * radiansPerDegree;
    const double mPrimeRadians = mPrimeDegrees * radiansPerDegree;
    sumLongitude += 3958 * std::sin(a1) + 1962 * std::sin(lRadians - fRadians) + 318 * std::sin(a2);
    sumLatitude += -2235 * std::sin(lRadians) + 382 * std::sin(a3) + 175 * std::sin(a1 - fRadians) +
                   175 * std::sin(a1 + fRadians) + 127 * std::sin(lRadians - mPrimeRadians) -
                   115 * std::sin(lRadians + mPrimeRadians);

    EclipticPosition moon;
    moon.longitudeDegrees = reducedDegrees(lPrime + sumLongitude * 1e-6);
    moon.latitudeDegrees = sumLatitude * 1e-6;
    moon.distanceKm = 385000.56 + sumDistance * 1e-3;
    return moon;
}

}  // namespace sky
