#include "astro/sky/sky_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astro/sky/apparent_place.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// The moon within 0.0008" over 16 days; the nutation's quickest terms
// (13.7 and 9.1 days, 0.2" and 0.03") within 0.0002" over 16 days. The
// sun's place on the ecliptic without the nutation, whose quickest wobbles
// are the moon's pull on the Earth (6" over the month, 0.2" over half of
// it), within 0.0004" over 64 days; the same turned to the true equator
// and equinox, the nutation's wobbles with it, within 0.0005" over 16 days.
constexpr int moonNodes = 20;
constexpr int sunEclipticNodes = 22;
constexpr int sunNodes = 11;
constexpr int equinoxNodes = 12;
static_assert(std::max({moonNodes, sunEclipticNodes, sunNodes, equinoxNodes}) <= BodyTrack::mostNodes);

constexpr double daysPerJulianCentury = 36525;

// The index of T's segment of `days`. Rather than overflow, an instant
// beyond any calendar is read from the last segment kept in range, one that
// is not a number from J2000's.
std::int64_t segmentIndex(double t, double days) {
    const double segments = std::floor(t * daysPerJulianCentury / days);
    return std::isfinite(segments) ? static_cast<std::int64_t>(std::clamp(segments, -1e12, 1e12)) : 0;
}

// The equinox as a track's vector: the nutation in longitude and in
// obliquity and the true obliquity, degrees.
EquatorialVector vectorOf(const TrueEquinox& equinox) {
    return EquatorialVector{equinox.nutation.longitudeDegrees, equinox.nutation.obliquityDegrees,
                            equinox.trueObliquityDegrees};
}

TrueEquinox equinoxOf(const EquatorialVector& v) { return TrueEquinox{Nutation{v.x, v.y}, v.z}; }

}  // namespace

template <class Position>
const BodyTrack& SkyEphemeris::trackOf(Kept& kept, double segmentDays, int nodes, double t, Position position) {
    const auto make = [&](std::int64_t index) {
        const double first = static_cast<double>(index) * segmentDays / daysPerJulianCentury;
        const double last = static_cast<double>(index + 1) * segmentDays / daysPerJulianCentury;
        return BodyTrack(first, last, nodes, position);
    };
    return kept.of(segmentIndex(t, segmentDays), make, made_);
}

TrueEquinox SkyEphemeris::equinoxAt(double t) {
    const auto theory = [](double node) { return vectorOf(trueEquinoxAt(node)); };
    return equinoxOf(trackOf(equinox_, equinoxSegmentDays, equinoxNodes, t, theory).at(t));
}

EquatorialVector SkyEphemeris::sunOnEclipticAt(double t) {
    // The obliquity and the nutation left at 0: on the ecliptic, from the
    // mean equinox.
    const auto theory = [](double node) {
        const TrueEquinox none;
        return equatorialVector(apparentSunEcliptic(node, none), none);
    };
    return trackOf(sunOnEcliptic_, sunEclipticSegmentDays, sunEclipticNodes, t, theory).at(t);
}

EquatorialVector SkyEphemeris::sun(Instant at) {
    const double t = julianCenturiesTt(at);
    // The place on the ecliptic turned by the nutation in longitude about
    // the ecliptic's pole, then by the true obliquity about the equinox.
    const auto apparent = [this](double node) {
        const EquatorialVector v = sunOnEclipticAt(node);
        const TrueEquinox equinox = equinoxAt(node);
        const double psi = equinox.nutation.longitudeDegrees * radiansPerDegree;
        const double epsilon = equinox.trueObliquityDegrees * radiansPerDegree;
        const double x = v.x * std::cos(psi) - v.y * std::sin(psi), y = v.x * std::sin(psi) + v.y * std::cos(psi);
        return EquatorialVector{x, y * std::cos(epsilon) - v.z * std::sin(epsilon),
                                y * std::sin(epsilon) + v.z * std::cos(epsilon)};
    };
    return trackOf(sun_, sunSegmentDays, sunNodes, t, apparent).at(t);
}

EquatorialVector SkyEphemeris::moon(Instant at) {
    const double t = julianCenturiesTt(at);
    const auto apparent = [this](double node) {
        const TrueEquinox equinox = equinoxAt(node);
        return equatorialVector(apparentMoonEcliptic(node, equinox), equinox);
    };
    return trackOf(moon_, moonSegmentDays, moonNodes, t, apparent).at(t);
}

TrueEquinox SkyEphemeris::equinox(Instant at) { return equinoxAt(julianCenturiesTt(at)); }

SkyEphemeris& threadSkyEphemeris() {
    thread_local SkyEphemeris ephemeris;
    return ephemeris;
}

}  // namespace sky
