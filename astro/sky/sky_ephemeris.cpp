#include "astro/sky/sky_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astro/sky/apparent_place.h"

namespace sky {

namespace {

constexpr int moonNodes = 12;
constexpr int sunNodes = 6;
// The nutation's quickest terms (13.7 and 9.1 days, 0.2" and 0.03") are
// followed within 0.0004" by seven.
constexpr int equinoxNodes = 7;

Instant instantOf(double dayFromJ2000) { return Instant{j2000JulianDay + dayFromJ2000}; }

// The equinox as a track's vector: the nutation in longitude and in
// obliquity and the true obliquity, degrees.
EquatorialVector vectorOf(const TrueEquinox& equinox) {
    return EquatorialVector{equinox.nutation.longitudeDegrees, equinox.nutation.obliquityDegrees,
                            equinox.trueObliquityDegrees};
}

TrueEquinox equinoxOf(const EquatorialVector& v) { return TrueEquinox{Nutation{v.x, v.y}, v.z}; }

}  // namespace

TrueEquinox SkyEphemeris::equinox(Instant at) { return equinoxOf(segmentOf(at).equinox.at(dayOf(at))); }

const SkyEphemeris::Segment& SkyEphemeris::segmentOf(Instant at) {
    // Rather than overflow the index, an instant beyond any calendar is read
    // from the last segment kept in range, one that is not a number from J2000's.
    const double segments = std::floor(dayOf(at) / segmentDays);
    const auto index = std::isfinite(segments) ? static_cast<std::int64_t>(std::clamp(segments, -1e12, 1e12)) : 0;
    std::optional<Segment>& slot = kept_[static_cast<std::size_t>(((index % slots) + slots) % slots)];
    if (!slot || slot->index != index) {
        slot.emplace(made(index));
        ++made_;
    }
    return *slot;
}

SkyEphemeris::Segment SkyEphemeris::made(std::int64_t index) {
    const double first = static_cast<double>(index) * segmentDays, last = first + segmentDays;
    const BodyTrack equinoxTrack(first, last, equinoxNodes, [](double day) {
        return vectorOf(trueEquinoxAt(julianCenturiesTt(instantOf(day))));
    });
    // A body's apparent place at `day`, from its ecliptic place at T in
    // `place(T, equinox)`.
    const auto apparent = [&](auto place) {
        return [&equinoxTrack, place](double day) {
            const TrueEquinox atDay = equinoxOf(equinoxTrack.at(day));
            return equatorialVector(place(julianCenturiesTt(instantOf(day)), atDay), atDay);
        };
    };
    const BodyTrack moonTrack(first, last, moonNodes, apparent(apparentMoonEcliptic));
    const BodyTrack sunTrack(first, last, sunNodes, apparent([](double t, const TrueEquinox& atDay) {
                                 return apparentSunEcliptic(t, atDay);
                             }));
    return Segment{index, sunTrack, moonTrack, equinoxTrack};
}

SkyEphemeris& threadSkyEphemeris() {
    thread_local SkyEphemeris ephemeris;
    return ephemeris;
}

}  // namespace sky
