// astro/sky/sky_ephemeris.h: the sun's and the moon's apparent geocentric
// places over time, worked out once for the days a run covers and read by
// every search of the sky engine.
//
// Time is cut into segments of 8 days of Universal Time (from J2000.0). Over
// a segment each body's apparent geocentric vector (true equator and equinox
// of date, km; apparent_place.h) is a Chebyshev series through its places
// from the theories at the segment's Chebyshev points: 12 for the moon, 6
// for the sun (body_track.h), within 0.002" of the theories anywhere, a
// thousandth of a second of the moon's or the sun's motion across the sky.
// The nutation and the true obliquity, which the places and the sidereal
// time take, are a series through 7 points. A place depends on its instant alone,
// never on which searches asked before: the segments are a cache of a pure
// function.
//
// Each thread keeps its own few segments (`threadSkyEphemeris`): a run
// walking its days forward makes each segment once, whatever its days'
// searches, the day at a glance and the phases ask of it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "astro/sky/body_track.h"
#include "astro/sky/nutation.h"
#include "astro/sky/sky_time.h"

namespace sky {

class SkyEphemeris {
public:
    // The days of a segment.
    static constexpr double segmentDays = 8;

    // The sun's apparent geocentric vector at an instant, km.
    EquatorialVector sun(Instant at) { return segmentOf(at).sun.at(dayOf(at)); }

    // The moon's apparent geocentric vector at an instant, km.
    EquatorialVector moon(Instant at) { return segmentOf(at).moon.at(dayOf(at)); }

    // The nutation and the true obliquity at an instant.
    TrueEquinox equinox(Instant at);

    // How many segments were made from the theories so far.
    std::int64_t segmentsMade() const { return made_; }

private:
    struct Segment {
        std::int64_t index = 0;
        BodyTrack sun, moon, equinox;  // the equinox's nutation in x and y, its true obliquity in z, degrees
    };
    // A segment's days are counted from J2000.0.
    static double dayOf(Instant at) { return at.julianDayUt - j2000JulianDay; }

    const Segment& segmentOf(Instant at);
    static Segment made(std::int64_t index);

    // The segments kept, each in the slot its index names modulo the count:
    // enough for a search's window and the day at a glance's hours around it.
    static constexpr int slots = 4;
    std::array<std::optional<Segment>, slots> kept_{};
    std::int64_t made_ = 0;
};

// This thread's ephemeris.
SkyEphemeris& threadSkyEphemeris();

}  // namespace sky
