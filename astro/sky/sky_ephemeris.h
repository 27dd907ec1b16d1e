// astro/sky/sky_ephemeris.h: the sun's and the moon's apparent geocentric
// places over time, worked out once for the days a run covers and read by
// every search of the sky engine.
//
// Time is cut into segments of Terrestrial Time (from J2000.0, the
// theories' own time: where Delta-T's polynomials meet and jump by up to
// 0.05 s, the places jump with the theories instead of being smoothed
// over). Over a segment each body's apparent geocentric vector (true
// equator and equinox of date, km; apparent_place.h) is a Chebyshev series
// (body_track.h). The moon's goes through its places from the theory at 20
// Chebyshev points of 16 days. The sun's quickest wobbles are the
// nutation's: its place on the ecliptic of date without the nutation is a
// series through 22 points of 64 days, and its apparent place a series
// through 11 points of 16 days, each that place turned by the nutation and
// the true obliquity. The nutation and the true obliquity, which the places
// and the sidereal time take, are a series through 12 points of 16 days,
// within 0.0002" of their theory. Each place keeps within 0.002" of the
// theories anywhere from 1900 to 2100 (0.0008" as measured), a thousandth
// of a second of the moon's or the sun's motion across the sky. A place depends on its instant alone, never on
// which searches asked before: the segments are a cache of a pure
// function.
//
// Each thread keeps its own few segments (`threadSkyEphemeris`): a run
// walking its days forward makes each segment once, whatever its days'
// searches, the day at a glance and the phases ask of it. An ephemeris
// given ready segments (ready_segments.h) reads the segments they hold
// instead of making them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "astro/sky/body_track.h"
#include "astro/sky/nutation.h"
#include "astro/sky/ready_segments.h"
#include "astro/sky/sky_time.h"

namespace sky {

// A series' segments: their days (of Terrestrial Time) and the count of
// Chebyshev nodes (and coefficients) of each.
struct SeriesLayout {
    double segmentDays = 0;
    int nodes = 0;
};

class SkyEphemeris {
public:
    // The days (of Terrestrial Time) of a segment of each series.
    static constexpr double moonSegmentDays = 16;
    static constexpr double sunSegmentDays = 16;
    static constexpr double sunEclipticSegmentDays = 64;
    static constexpr double equinoxSegmentDays = 16;

    // The layout of a series' segments.
    static SeriesLayout layoutOf(SkySeries series);

    // Segments made from the theories, or read from `ready` (which must
    // outlive the ephemeris) where it holds them.
    explicit SkyEphemeris(const ReadySegments* ready = nullptr) : ready_(ready) {}

    // The segment `index` of `series` (its days from index * segmentDays
    // from J2000.0, TT), its track over Julian centuries of TT; kept until
    // the series' next few segments are asked for.
    const BodyTrack& segment(SkySeries series, std::int64_t index);

    // The sun's apparent geocentric vector at an instant, km.
    EquatorialVector sun(Instant at);

    // The moon's apparent geocentric vector at an instant, km.
    EquatorialVector moon(Instant at);

    // The nutation and the true obliquity at an instant.
    TrueEquinox equinox(Instant at);

    // How many segments (of the four series together) were made so far
    // from the theories, not read.
    std::int64_t segmentsMade() const { return made_; }

private:
    // One series' segments kept, each in the slot its index names modulo
    // the count: enough for a search's window and the day at a glance's
    // hours around it. A track runs over Julian centuries of TT.
    class Kept {
    public:
        // The track of the segment `index`, from `make(index)` unless kept.
        template <class Make>
        const BodyTrack& of(std::int64_t index, Make make) {
            std::optional<Segment>& slot = kept_[static_cast<std::size_t>(((index % slots) + slots) % slots)];
            if (!slot || slot->index != index) slot.emplace(Segment{index, make(index)});
            return slot->track;
        }

    private:
        struct Segment {
            std::int64_t index = 0;
            BodyTrack track;
        };
        static constexpr int slots = 3;
        std::array<std::optional<Segment>, slots> kept_{};
    };

    // The track of the segment `index` of `series`, each through its
    // nodes' values of `position(T)` unless read.
    template <class Position>
    const BodyTrack& trackOf(SkySeries series, std::int64_t index, Position position);

    // The track of the segment `index` of each series.
    const BodyTrack& sunTrack(std::int64_t index);
    const BodyTrack& moonTrack(std::int64_t index);
    const BodyTrack& sunOnEclipticTrack(std::int64_t index);
    const BodyTrack& equinoxTrack(std::int64_t index);

    // The sun's place on the ecliptic of date at T, with the aberration but
    // not the nutation, as a vector: x towards the mean equinox of date, z
    // towards the ecliptic's north pole, km.
    EquatorialVector sunOnEclipticAt(double centuriesTt);

    // The nutation and the true obliquity at T from their series (whose
    // track holds the nutation in longitude and in obliquity in x and y, the
    // true obliquity in z, degrees).
    TrueEquinox equinoxAt(double centuriesTt);

    const ReadySegments* ready_ = nullptr;
    std::array<Kept, 4> kept_{};  // by SkySeries
    std::int64_t made_ = 0;
};

// Gives every thread's ephemeris the ready segments that `open` gives
// (null: none), asked for once, when a thread first needs a segment. Called
// at start-up, before any place is asked for; a call after the first
// segment was asked for does nothing.
void useReadySegments(std::function<std::shared_ptr<const ReadySegments>()> open);

// This thread's ephemeris, with the ready segments `useReadySegments` gave.
SkyEphemeris& threadSkyEphemeris();

}  // namespace sky
