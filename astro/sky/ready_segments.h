// astro/sky/ready_segments.h: segments of the run's ephemeris made
// beforehand (at build time, into a data file: segment_file.h), which the
// ephemeris reads instead of making them.
#pragma once

#include <cstdint>
#include <span>

#include "astro/sky/apparent_place.h"

namespace sky {

// The series of the run's ephemeris (sky_ephemeris.h): the moon's and the
// sun's apparent places, the sun's place on the ecliptic of date (from
// which the sun's apparent place is made) and the nutation with the true
// obliquity.
enum class SkySeries { moon, sun, sunOnEcliptic, equinox };

// A source of ready segments. A segment is the series' Chebyshev
// coefficients (body_track.h), which must be bit for bit the ones the
// ephemeris would make: a place is the same with or without the source.
class ReadySegments {
public:
    virtual ~ReadySegments() = default;

    // Fills `coefficients` (as many as the series' nodes) with those of the
    // segment `index` (from J2000.0, in the series' segments) of `series`;
    // false, leaving them unspecified, when the source does not hold it.
    // Safe to call from several threads at once.
    virtual bool read(SkySeries series, std::int64_t index, std::span<EquatorialVector> coefficients) const = 0;
};

}  // namespace sky
