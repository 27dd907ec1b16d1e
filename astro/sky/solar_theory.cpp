#include "astro/sky/solar_theory.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "astro/sky/angle_multiples.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// A term A cos(B + C tau) of a VSOP87 series: A in 1e-8 radian (1e-8 au for
// the radius), B in radians, C in radians per Julian millennium.
struct VsopTerm {
    double a, b, c;
};

// The Earth's heliocentric longitude L0 .. L5.
constexpr VsopTerm l0[] = {
    {175347046, 0, 0},          {3341656, 4.6692568, 6283.07585}, {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849},  {3418, 2.8289, 3.5231},          {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},  {2343, 6.1352, 3930.2097},       {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},   {1199, 1.1096, 1577.3435},       {990, 5.233, 5884.927},
    {902, 2.045, 26.298},       {857, 3.508, 398.149},           {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},     {505, 4.583, 18849.228},         {492, 4.205, 775.523},
    {357, 2.920, 0.067},        {317, 5.849, 11790.629},         {284, 1.899, 796.298},
    {271, 0.315, 10977.079},    {243, 0.345, 5486.778},          {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},     {202, 2.4458, 6069.777},          {156, 0.833, 213.299},
    {132, 3.411, 2942.463},     {126, 1.083, 20.775},            {115, 0.645, 0.980},
    {103, 0.636, 4694.003},     {102, 0.976, 15720.839},         {102, 4.267, 7.114},
    {99, 6.21, 2146.17},        {98, 0.68, 155.42},              {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},        {85, 3.67, 71430.70},            {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},       {71, 1.76, 5088.63},             {74, 3.50, 3154.69},
    {74, 4.68, 801.82},         {70, 0.83, 9437.76},             {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},        {57, 2.78, 6286.60},             {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},        {52, 0.19, 12139.55},            {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},        {49, 0.49, 1194.45},             {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},       {39, 6.17, 10447.39},            {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},        {36, 1.71, 2352.87},             {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},       {30, 0.44, 83996.85},            {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr VsopTerm l1[] = {
    {628331966747, 0, 0},   {206059, 2.678235, 6283.07585}, {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},   {109, 2.966, 1577.344},         {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},     {67, 4.41, 5507.55},            {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},     {36, 0.47, 775.52},             {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},    {19, 4.97, 213.30},             {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},    {15, 1.21, 10977.08},           {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},    {12, 2.08, 4694.00},            {11, 0.77, 553.57},         {10, 1.30, 3286.60},
    {10, 4.24, 1349.87},    {9, 2.70, 242.73},              {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},     {6, 4.67, 4690.48},
};
constexpr VsopTerm l2[] = {
    {52919, 0, 0},        {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30},    {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},    {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30},    {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15},    {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr VsopTerm l3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr VsopTerm l4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr VsopTerm l5[] = {{1, 3.14, 0}};

// The Earth's heliocentric latitude B0, B1.
constexpr VsopTerm b0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69}, {44, 3.70, 2352.87}, {32, 4.00, 1577.34},
};
constexpr VsopTerm b1[] = {{9, 3.90, 5507.55}, {6, 1.73, 5223.69}};

// The Earth's distance from the sun R0 .. R4.
constexpr VsopTerm r0[] = {
    {100013989, 0, 0},        {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},      {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},  {542, 4.564, 3930.210},           {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},   {329, 5.900, 5223.694},           {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},  {212, 5.847, 1577.344},           {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},  {110, 5.055, 5486.778},           {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},     {86, 1.27, 161000.69},            {85, 0.27, 17260.15},
    {63, 0.92, 529.69},       {57, 2.01, 83996.85},             {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},      {47, 2.58, 775.52},               {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},      {39, 5.36, 4694.00},              {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},     {37, 4.90, 12139.55},             {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},      {33, 0.24, 7084.90},              {32, 0.18, 5088.63},
    {32, 1.78, 398.15},       {28, 1.21, 6286.60},              {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr VsopTerm r1[] = {
    {103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},      {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},             {25, 1.32, 5223.69},         {18, 1.42, 1577.34},  {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},              {9, 0.27, 5486.78},
};
constexpr VsopTerm r2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0}, {9, 3.63, 77713.77},
    {6, 1.87, 5573.14},        {3, 5.47, 18849.23},
};
constexpr VsopTerm r3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr VsopTerm r4[] = {{4, 2.56, 6283.08}};

constexpr std::span<const VsopTerm> longitudeSeries[] = {l0, l1, l2, l3, l4, l5};
constexpr std::span<const VsopTerm> latitudeSeries[] = {b0, b1};
constexpr std::span<const VsopTerm> radiusSeries[] = {r0, r1, r2, r3, r4};

// Where the latitude's and the radius's series start among the prepared ones.
constexpr std::size_t latitudeFirst = std::size(longitudeSeries);
constexpr std::size_t radiusFirst = latitudeFirst + std::size(latitudeSeries);

// The 195 terms have 69 frequencies: most come back in several series,
// printed with fewer digits after the first (6283.07585, 6283.0758,
// 6283.076, 6283.08). Each distinct frequency's sine and cosine are taken
// once, at its first (most precise) printing; the later printings differ
// from it by less than 0.005 radian per millennium, a phase of 0.0005
// radian by 2100 in terms of less than 1" each.
struct PreparedTerm {
    int frequency = 0;           // index into the distinct frequencies
    double a = 0;                // amplitude
    double ac = 0, acc = 0;      // amplitude x frequency, and x frequency^2 (of the term's own printing)
    double cosB = 1, sinB = 0;   // of the phase
};

struct PreparedSeries {
    std::vector<double> frequencies;                // distinct, radians per millennium
    std::vector<std::vector<PreparedTerm>> series;  // L0 .. L5, B0, B1, R0 .. R4
};

const PreparedSeries& prepared() {
    static const PreparedSeries series = [] {
        PreparedSeries p;
        constexpr double sameFrequency = 0.01;
        const auto add = [&p](std::span<const VsopTerm> terms) {
            std::vector<PreparedTerm> prepared;
            for (const VsopTerm& term : terms) {
                PreparedTerm t;
                const auto same = std::find_if(p.frequencies.begin(), p.frequencies.end(),
                                               [&](double f) { return std::fabs(f - term.c) < sameFrequency; });
                t.frequency = static_cast<int>(same - p.frequencies.begin());
                if (same == p.frequencies.end()) p.frequencies.push_back(term.c);
                t.a = term.a;
                t.ac = term.a * term.c;
                t.acc = term.a * term.c * term.c;
                t.cosB = std::cos(term.b);
                t.sinB = std::sin(term.b);
                prepared.push_back(t);
            }
            p.series.push_back(prepared);
        };
        for (auto terms : longitudeSeries) add(terms);
        for (auto terms : latitudeSeries) add(terms);
        for (auto terms : radiusSeries) add(terms);
        return p;
    }();
    return series;
}

// A sum of series S0 + S1 tau + S2 tau^2 + ... in units of 1e-8 (radians
// or au), with its first and second derivatives by tau.
struct SeriesValue {
    double value = 0, rate = 0, acceleration = 0;
};

// The series first .. first + count - 1 of the prepared ones as one
// polynomial in tau, with `turns`, the phasors of the distinct frequencies
// times tau.
SeriesValue vsopValue(const PreparedSeries& p, std::size_t first, std::size_t count, const std::vector<Phasor>& turns,
                      double tau) {
    SeriesValue v;
    // Horner's scheme for the polynomial in tau whose coefficients are the
    // series, each with its own derivatives.
    for (std::size_t k = first + count; k-- > first;) {
        double sum = 0, sumRate = 0, sumAcceleration = 0;
        for (const PreparedTerm& term : p.series[k]) {
            // cos and sin of B + C tau by the addition theorems.
            const Phasor& ct = turns[term.frequency];
            const double c = term.cosB * ct.cos - term.sinB * ct.sin;
            const double sn = term.sinB * ct.cos + term.cosB * ct.sin;
            sum += term.a * c;
            sumRate -= term.ac * sn;
            sumAcceleration -= term.acc * c;
        }
        // (v tau + S)'' = v'' tau + 2 v' + S''; (v tau + S)' = v' tau + v + S'.
        v.acceleration = v.acceleration * tau + 2 * v.rate + sumAcceleration;
        v.rate = v.rate * tau + v.value + sumRate;
        v.value = v.value * tau + sum;
    }
    return SeriesValue{v.value * 1e-8, v.rate * 1e-8, v.acceleration * 1e-8};
}

// The value alone of vsopValue's sum, the same operations in the same order.
double vsopValueAlone(const PreparedSeries& p, std::size_t first, std::size_t count, const std::vector<Phasor>& turns,
                      double tau) {
    double value = 0;
    for (std::size_t k = first + count; k-- > first;) {
        double sum = 0;
        for (const PreparedTerm& term : p.series[k]) {
            const Phasor& ct = turns[term.frequency];
            sum += term.a * (term.cosB * ct.cos - term.sinB * ct.sin);
        }
        value = value * tau + sum;
    }
    return value * 1e-8;
}

// The phasors of the distinct frequencies at tau.
std::vector<Phasor> turnsAt(const PreparedSeries& p, double tau) {
    std::vector<Phasor> turns(p.frequencies.size());
    for (std::size_t i = 0; i < turns.size(); ++i)
        turns[i] = Phasor{std::cos(p.frequencies[i] * tau), std::sin(p.frequencies[i] * tau)};
    return turns;
}

// The sun seen from the Earth at T from the Earth's heliocentric longitude
// and latitude (radians) and distance (au) seen from the sun on the dynamical
// ecliptic of date, reduced to FK5 (32.3).
EclipticPosition sunFromEarth(double t, double earthLongitude, double earthLatitude, double earthRadius) {
    double longitude = earthLongitude * degreesPerRadian + 180;
    double latitude = -earthLatitude * degreesPerRadian;
    const double lambdaPrime = (longitude - t * (1.397 + t * 0.00031)) * radiansPerDegree;
    longitude += -0.09033 / arcSecondsPerDegree;
    latitude += 0.03916 * (std::cos(lambdaPrime) - std::sin(lambdaPrime)) / arcSecondsPerDegree;

    EclipticPosition sun;
    sun.longitudeDegrees = reducedDegrees(longitude);
    sun.latitudeDegrees = latitude;
    sun.distanceKm = earthRadius * kmPerAstronomicalUnit;
    return sun;
}

}  // namespace

SunNearTime::SunNearTime(double t) : t0_(t) {
    const double tau = t / 10;
    const PreparedSeries& p = prepared();
    const std::vector<Phasor> turns = turnsAt(p, tau);
    const SeriesValue l = vsopValue(p, 0, std::size(longitudeSeries), turns, tau);
    const SeriesValue b = vsopValue(p, latitudeFirst, std::size(latitudeSeries), turns, tau);
    const SeriesValue r = vsopValue(p, radiusFirst, std::size(radiusSeries), turns, tau);
    longitude_ = Quadratic{l.value, l.rate, l.acceleration};
    latitude_ = Quadratic{b.value, b.rate, b.acceleration};
    radius_ = Quadratic{r.value, r.rate, r.acceleration};
}

EclipticPosition SunNearTime::at(double t) const {
    const double dTau = (t - t0_) / 10;
    const auto near = [dTau](const Quadratic& q) { return q.value + dTau * (q.rate + dTau * q.acceleration / 2); };
    return sunFromEarth(t, near(longitude_), near(latitude_), near(radius_));
}

// The series' values alone, the rates and accelerations left out: bit for
// bit what an expansion at T gives at T.
EclipticPosition sunGeometric(double t) {
    const double tau = t / 10;
    const PreparedSeries& p = prepared();
    const std::vector<Phasor> turns = turnsAt(p, tau);
    const double l = vsopValueAlone(p, 0, std::size(longitudeSeries), turns, tau);
    const double b = vsopValueAlone(p, latitudeFirst, std::size(latitudeSeries), turns, tau);
    const double r = vsopValueAlone(p, radiusFirst, std::size(radiusSeries), turns, tau);
    return sunFromEarth(t, l, b, r);
}

}  // namespace sky
