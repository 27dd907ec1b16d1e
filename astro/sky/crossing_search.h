// astro/sky/crossing_search.h: every crossing of a level by a smooth function
// of time inside a span, found by sampling, bracketing and refining.
//
// Days are the unit of time (from an origin the caller chooses). The
// function is sampled at equal steps; where it passes the level between
// two samples the crossing is first estimated by inverse interpolation
// through the samples around it (up to four, where they run one way), then
// refined by the secant method until a step moves it less than a
// hundred-millionth of a day (0.9 ms), within its bracket (Brent's method,
// to the same tolerance, takes over if a step ever leaves it). The
// function is smooth over a few samples, so the estimate is within seconds
// and two or three values of the function settle a crossing. A pair of
// crossings between two samples (a grazing passage of the level) hides
// behind a turning point of the function: wherever the samples turn within
// `reach` of a level, the turning point itself is found (Brent's
// minimization) and added to the samples, so that the pair shows as two
// sign changes. `reach` bounds how far the function can go beyond its
// samples between them (half its largest second derivative times a
// quarter step squared), so the turns further away need no search.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace sky {

// Brent's method refines a crossing until it moves less than this, days
// (0.09 s), unless the caller asks for another tolerance.
inline constexpr double crossingToleranceDays = 1e-6;
// The secant method stops when a step moves a crossing less than this,
// days (0.9 ms); the crossing is then right to far better, the steps
// shrinking superlinearly.
inline constexpr double crossingStepToleranceDays = 1e-8;
// The secant step's error is judged from the curvature only where the two
// points it comes from are within this of it, days (86 s).
inline constexpr double crossingModelSpanDays = 1e-3;
// Turning points are refined until they move less than this, days (0.9 s);
// the function's value there is then right to far better than the level's
// own precision.
inline constexpr double turningPointToleranceDays = 1e-5;

// A function's values at increasing days (the first `count` of the
// arrays).
template <int capacity>
struct Profile {
    int count = 0;
    std::array<double, capacity> day;
    std::array<double, capacity> value;

    // Appends a point (ignored when full).
    void add(double d, double v) {
        if (count == capacity) return;
        day[count] = d;
        value[count] = v;
        ++count;
    }
};

// A crossing of a level: when, and whether the function rises through it.
struct LevelCrossing {
    double day = 0;
    bool upward = false;
};

// The root of f - level between a and b, where f - level has the values fa
// and fb of opposite signs (Brent's method), to `toleranceDays`.
template <class F>
double refineCrossing(F f, double level, double a, double fa, double b, double fb,
                      double toleranceDays = crossingToleranceDays) {
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    double c = b, fc = fb, d = b - a, e = d;
    for (int iteration = 0; iteration < 100; ++iteration) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            e = d = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * epsilon * std::fabs(b) + 0.5 * toleranceDays;
        const double half = 0.5 * (c - b);
        if (std::fabs(half) <= tolerance || fb == 0) return b;
        if (std::fabs(e) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
            // Inverse quadratic interpolation, or the secant when a == c.
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * half * q - std::fabs(tolerance * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tolerance ? d : std::copysign(tolerance, half);
        fb = f(b) - level;
    }
    return b;
}

// The day of the extremum of f in [a, b], starting from the point x inside
// with the value fx (Brent's minimization, of -f for a maximum).
template <class F>
double refineTurningPoint(F f, bool maximum, double a, double b, double x, double fx) {
    constexpr double golden = 0.3819660112501051;
    const double sign = maximum ? -1 : 1;
    const auto g = [&](double day) { return sign * f(day); };
    fx *= sign;
    double w = x, v = x, fw = fx, fv = fx, d = 0, e = 0;
    constexpr double tolerance = turningPointToleranceDays / 2;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double middle = 0.5 * (a + b);
        if (std::fabs(x - middle) <= 2 * tolerance - 0.5 * (b - a)) break;
        bool goldenStep = true;
        if (std::fabs(e) > tolerance) {
            // A parabola through x, w and v.
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            const double previous = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * previous) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < 2 * tolerance || b - u < 2 * tolerance) d = std::copysign(tolerance, middle - x);
                goldenStep = false;
            }
        }
        if (goldenStep) {
            e = x >= middle ? a - x : b - x;
            d = golden * e;
        }
        const double u = std::fabs(d) >= tolerance ? x + d : x + std::copysign(tolerance, d);
        const double fu = g(u);
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return x;
}

// Adds to `samples` (equally spaced) the turning points of f that might
// pass one of `levels`: those where the samples turn (a maximum below a
// level or a minimum above it) within `reach` of it.
template <int capacity, class F>
void addTurningPoints(F f, Profile<capacity>& samples, std::span<const double> levels, double reach) {
    std::array<double, capacity> extraDay, extraValue;  // the first `extras`
    int extras = 0;
    for (int i = 1; i + 1 < samples.count; ++i) {
        const double before = samples.value[i - 1], here = samples.value[i], after = samples.value[i + 1];
        const bool maximum = here > before && here >= after;
        const bool minimum = here < before && here <= after;
        if (!maximum && !minimum) continue;
        const bool nearLevel = std::any_of(levels.begin(), levels.end(), [&](double level) {
            return maximum ? (here < level && level - here < reach) : (here > level && here - level < reach);
        });
        if (!nearLevel || extras == capacity) continue;
        const double day = refineTurningPoint(f, maximum, samples.day[i - 1], samples.day[i + 1], samples.day[i], here);
        extraDay[extras] = day;
        extraValue[extras] = f(day);
        ++extras;
    }
    if (extras == 0) return;
    // Merge the turning points into the samples, in order of days.
    for (int i = 1; i < extras; ++i)
        for (int j = i; j > 0 && extraDay[j] < extraDay[j - 1]; --j) {
            std::swap(extraDay[j], extraDay[j - 1]);
            std::swap(extraValue[j], extraValue[j - 1]);
        }
    Profile<capacity> merged;
    int next = 0;
    for (int i = 0; i < samples.count; ++i) {
        while (next < extras && extraDay[next] < samples.day[i]) {
            merged.add(extraDay[next], extraValue[next]);
            ++next;
        }
        merged.add(samples.day[i], samples.value[i]);
    }
    for (; next < extras; ++next) merged.add(extraDay[next], extraValue[next]);
    samples = merged;
}

// The day where the polynomial through the points (values[k] - level,
// days[k]), k < n (2 .. 4, values running one way), takes the value 0, and
// that polynomial's derivative there (days per unit of the function): the
// inverse interpolation of a crossing, by divided differences.
struct InverseEstimate {
    double day = 0;
    double daysPerUnit = 0;
};

// The same for a count n known when compiled, so that the points stay in
// registers.
template <int n>
InverseEstimate inverseInterpolationOf(const double* days, const double* values, double level) {
    std::array<double, n> y, c;
    for (int k = 0; k < n; ++k) {
        y[k] = values[k] - level;
        c[k] = days[k];
    }
    for (int order = 1; order < n; ++order)
        for (int k = n - 1; k >= order; --k) c[k] = (c[k] - c[k - 1]) / (y[k] - y[k - order]);
    // Horner's scheme at 0, with the derivative alongside.
    double p = c[n - 1], dp = 0;
    for (int k = n - 2; k >= 0; --k) {
        dp = dp * (0 - y[k]) + p;
        p = c[k] + (0 - y[k]) * p;
    }
    return InverseEstimate{p, dp};
}

inline InverseEstimate inverseInterpolation(const double* days, const double* values, int n, double level) {
    switch (n) {
    case 2:
        return inverseInterpolationOf<2>(days, values, level);
    case 3:
        return inverseInterpolationOf<3>(days, values, level);
    default:
        return inverseInterpolationOf<4>(days, values, level);
    }
}

// The first estimate of the crossing of `level` between the profile's
// points i and i + 1 (on either side of it): inverse interpolation through
// the longest run of points i - 1 .. i + 2 around them whose values run the
// same way.
template <int capacity>
InverseEstimate estimatedCrossing(const Profile<capacity>& profile, int i, double level) {
    const bool rising = profile.value[i + 1] > profile.value[i];
    const auto oneWay = [&](int k) {  // points k and k + 1 run the way of the bracket
        return rising ? profile.value[k + 1] > profile.value[k] : profile.value[k + 1] < profile.value[k];
    };
    int first = i, last = i + 1;
    if (first > 0 && oneWay(first - 1)) --first;
    if (last + 1 < profile.count && oneWay(last)) ++last;
    return inverseInterpolation(&profile.day[first], &profile.value[first], last - first + 1, level);
}

// The root of f - level between a and b, where f - level has the values fa
// and fb of opposite signs, from the estimate `start` inside (a, b): a
// Newton step with the estimate's slope, then the secant method, each
// value of f narrowing the bracket; Brent's method on the bracket if a
// step leaves it or the steps do not settle. The Newton step alone settles
// a crossing only where the estimate's slope agrees with the bracket's
// chord within a factor of two, so that its error is below its step. A
// secant step settles it where its error, C (x - x1)(x - x2) from the
// last two points and C = f'' / 2f' from them and the bracket's farther
// end, is below a thirty-second of the tolerance, or where the step itself
// is below the tolerance.
template <class F>
double refineCrossingFrom(F f, double level, double a, double fa, double b, double fb, InverseEstimate start) {
    double lo = std::min(a, b), hi = std::max(a, b);
    double flo = a < b ? fa : fb, fhi = a < b ? fb : fa;
    const auto narrow = [&](double x, double fx) {
        if ((fx >= 0) == (flo >= 0)) {
            lo = x;
            flo = fx;
        } else {
            hi = x;
            fhi = fx;
        }
    };
    const auto inside = [&](double x) { return x > lo && x < hi; };
    double x = start.day;
    if (!inside(x)) x = lo - flo * (hi - lo) / (fhi - flo);
    const auto brent = [&] { return refineCrossing(f, level, lo, flo, hi, fhi, crossingStepToleranceDays); };
    if (!inside(x)) return brent();
    const double chordDaysPerUnit = (hi - lo) / (fhi - flo);
    const double slopeRatio = start.daysPerUnit / chordDaysPerUnit;
    double fx = f(x) - level;
    if (fx == 0) return x;
    narrow(x, fx);
    double next = x - fx * start.daysPerUnit;
    if (slopeRatio >= 0.5 && slopeRatio <= 2 && inside(next) && std::fabs(next - x) < crossingStepToleranceDays)
        return next;
    // A slope that throws the step out of the bracket or has the wrong
    // sign: the secant through the bracket's far end instead.
    if (slopeRatio <= 0 || !inside(next)) next = lo - flo * (hi - lo) / (fhi - flo);
    for (int step = 0; step < 8; ++step) {
        if (!inside(next)) break;
        if (step > 0 && std::fabs(next - x) < crossingStepToleranceDays) return next;
        const double fnext = f(next) - level;
        if (fnext == 0) return next;
        narrow(next, fnext);
        if (fnext == fx) break;
        const double secant = next - fnext * (next - x) / (fnext - fx);
        const bool aFarther = std::fabs(a - next) > std::fabs(b - next);
        const double far = aFarther ? a : b, ffar = aFarther ? fa : fb;
        const double slope = (fnext - fx) / (next - x);
        const double halfCurvature = ((ffar - fnext) / (far - next) - slope) / (far - x);
        const double error = std::fabs(halfCurvature / slope * (secant - next) * (secant - x));
        if (inside(secant) && error < crossingStepToleranceDays / 32 &&
            std::fabs(secant - x) < crossingModelSpanDays && std::fabs(secant - next) < crossingModelSpanDays)
            return secant;
        x = next;
        fx = fnext;
        next = secant;
    }
    return brent();
}

// Calls out(LevelCrossing) for every crossing of `level` by f between
// `from` (included) and `to` (excluded), in order, from the sign changes
// of the profile (which must cover the span).
template <int capacity, class F, class Out>
void crossingsOf(F f, const Profile<capacity>& profile, double level, double from, double to, Out out) {
    for (int i = 0; i + 1 < profile.count; ++i) {
        const double a = profile.value[i] - level, b = profile.value[i + 1] - level;
        const bool aboveA = a >= 0, aboveB = b >= 0;
        if (aboveA == aboveB) continue;
        if (profile.day[i + 1] < from || profile.day[i] >= to) continue;
        const double day = refineCrossingFrom(f, level, profile.day[i], a, profile.day[i + 1], b,
                                              estimatedCrossing(profile, i, level));
        if (day >= from && day < to) out(LevelCrossing{day, aboveB});
    }
}

}  // namespace sky
