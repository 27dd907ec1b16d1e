#include "astro/sky/sky_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astro/sky/apparent_place.h"

namespace sky {

namespace {

// The moon within 0.0008" over 16 days, the sun within 0.0011" over 32
// days, the nutation's quickest terms (13.7 and 9.1 days, 0.2" and 0.03")
// within 0.0002" over 16 days.
constexpr int moonNodes = 20;
constexpr int sunNodes = 18;
constexpr int equinoxNodes = 12;

constexpr double daysPerJulianCentury = 36525;

// The index of T's segment of `days`. Rather than overflow, an instant
// beyond any calendar is read from the last segment kept in range, one that
// is not a number from J2000's.
std::int64_t segmentIndex(double t, double days) {
    const double segments = std::floor(t * daysPerJulianCentury / days);
    return std::isfinite(segments) ? static_cast<std::int64_t>(std::clamp(segments, -1e12, 1e12)) : 0;
}

// The track through `nodes` values of `position(T)` over the segment
// `index` of `days`.
template <class Position>
BodyTrack segmentTrack(std::int64_t index, double days, int nodes, Position position) {
    const double first = static_cast<double>(index) * days / daysPerJulianCentury;
    const double last = static_cast<double>(index + 1) * days / daysPerJulianCentury;
    return BodyTrack(first, last, nodes, position);
}

// The equinox as a track's vector: the nutation in longitude and in
// obliquity and the true obliquity, degrees.
EquatorialVector vectorOf(const TrueEquinox& equinox) {
    return EquatorialVector{equinox.nutation.longitudeDegrees, equinox.nutation.obliquityDegrees,
                            equinox.trueObliquityDegrees};
}

TrueEquinox equinoxOf(const EquatorialVector& v) { return TrueEquinox{Nutation{v.x, v.y}, v.z}; }

}  // namespace

const BodyTrack& SkyEphemeris::equinoxTrack(double t) {
    return equinox_.of(
        segmentIndex(t, equinoxSegmentDays),
        [](std::int64_t index) {
            return segmentTrack(index, equinoxSegmentDays, equinoxNodes,
                                [](double node) { return vectorOf(trueEquinoxAt(node)); });
        },
        made_);
}

TrueEquinox SkyEphemeris::equinoxAt(double t) { return equinoxOf(equinoxTrack(t).at(t)); }

EquatorialVector SkyEphemeris::placeAt(Kept& kept, double segmentDays, int nodes, EclipticPlace place, Instant at) {
    const double t = julianCenturiesTt(at);
    const auto make = [&](std::int64_t index) {
        return segmentTrack(index, segmentDays, nodes, [&](double node) {
            const TrueEquinox equinox = equinoxAt(node);
            return equatorialVector(place(node, equinox), equinox);
        });
    };
    return kept.of(segmentIndex(t, segmentDays), make, made_).at(t);
}

EquatorialVector SkyEphemeris::sun(Instant at) {
    const EclipticPlace place = [](double t, const TrueEquinox& equinox) { return apparentSunEcliptic(t, equinox); };
    return placeAt(sun_, sunSegmentDays, sunNodes, place, at);
}

EquatorialVector SkyEphemeris::moon(Instant at) {
    return placeAt(moon_, moonSegmentDays, moonNodes, apparentMoonEcliptic, at);
}

TrueEquinox SkyEphemeris::equinox(Instant at) { return equinoxAt(julianCenturiesTt(at)); }

SkyEphemeris& threadSkyEphemeris() {
    thread_local SkyEphemeris ephemeris;
    return ephemeris;
}

}  // namespace sky
