// tides/tide_turns.h: high and low waters, the turning points of the tide,
// at reference and subordinate stations.
//
// Instants are seconds since 1970-01-01 00:00 UTC; heights are in the
// station's unit above its datum.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tide_stations.h"

struct TideTurn {
    std::int64_t utcSeconds = 0;
    double height = 0;
    bool high = false;  // true: high water (the tide stops rising); false: low water

    bool operator==(const TideTurn&) const = default;
};

// How closely a turn's instant is found: the tide's rise changes sign
// within this many seconds of it.
inline constexpr std::int64_t tideTurnSeconds = 1;

// The high and low waters of a reference station from `fromUtc` up to (not
// including) `toUtc`, in order: every change of sign of the rise, sampled
// every 6 minutes and then halved down to tideTurnSeconds. Throws
// std::out_of_range for a year the harmonics carry no arguments for.
std::vector<TideTurn> referenceTideTurns(const TideHarmonics& harmonics, std::int64_t fromUtc, std::int64_t toUtc);

// A subordinate station's high and low waters from its reference's: each of
// the reference's turns (in the reference's unit; `toOwnUnit` converts them
// into the subordinate's) moved by the offsets of its kind, then those from
// `fromUtc` up to `toUtc`, in order.
std::vector<TideTurn> subordinateTideTurns(const TideHarmonics& reference, double toOwnUnit,
                                           const TideOffsets& offsets, std::int64_t fromUtc, std::int64_t toUtc);
