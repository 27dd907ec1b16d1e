#include "astro/sky_ephemeris.h"

#include <cmath>

#include "astro/apparent_place.h"

namespace sky {

namespace {

constexpr int moonNodes = 12;
constexpr int sunNodes = 6;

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
    const auto index = static_cast<std::int64_t>(std::floor(dayOf(at) / segmentDays));
    std::optional<Segment>& slot = kept_[static_cast<std::size_t>(((index % slots) + slots) % slots)];
    if (!slot || slot->index != index) {
        slot.emplace(made(index));
        ++made_;
    }
    return *slot;
}

SkyEphemeris::Segment SkyEphemeris::made(std::int64_t index) {
    const double first = static_cast<double>(index) * segmentDays, last = first + segmentDays;
    // The equinox at the moon's points, which the equinox's series passes
    // through too.
    std::array<std::pair<double, TrueEquinox>, moonNodes> equinoxes{};
    int node = 0;
    const BodyTrack moon(first, last, moonNodes, [&](double day) {
        const double t = julianCenturiesTt(instantOf(day));
        const TrueEquinox equinox = trueEquinoxAt(t);
        equinoxes[static_cast<std::size_t>(node++ % moonNodes)] = {day, equinox};
        return equatorialVector(apparentMoonEcliptic(t, equinox), equinox);
    });
    const BodyTrack equinox(first, last, moonNodes, [&](double day) {
        for (const auto& [at, value] : equinoxes)
            if (at == day) return vectorOf(value);
        return vectorOf(trueEquinoxAt(julianCenturiesTt(instantOf(day))));
    });
    const BodyTrack sun(first, last, sunNodes, [&](double day) {
        const double t = julianCenturiesTt(instantOf(day));
        const TrueEquinox atDay = equinoxOf(equinox.at(day));
        return equatorialVector(apparentSunEcliptic(t, atDay), atDay);
    });
    return Segment{index, sun, moon, equinox};
}

SkyEphemeris& threadSkyEphemeris() {
    thread_local SkyEphemeris ephemeris;
    return ephemeris;
}

}  // namespace sky
