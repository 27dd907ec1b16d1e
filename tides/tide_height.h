// tides/tide_height.h: the height of the tide at an instant, from a
// reference station's harmonic constants.
//
// Instants are seconds since 1970-01-01 00:00 UTC; heights are in the
// station's unit above its datum.
#pragma once

#include <cstdint>

#include "platform/tide_stations.h"

// The height at `utcSeconds`: the datum offset plus, over the constituents,
// f A cos(speed * t + (V0+u) - epoch), with t the hours since 00:00 UTC of
// 1 January of the instant's year and f and V0+u that year's. Throws
// std::out_of_range for a year the harmonics carry no arguments for.
double tideHeightAt(const TideHarmonics& harmonics, std::int64_t utcSeconds);

// How fast the tide rises at `utcSeconds`, in the station's unit per hour
// (negative while it falls): the derivative of tideHeightAt.
double tideRiseAt(const TideHarmonics& harmonics, std::int64_t utcSeconds);

// The UTC year of an instant, and the seconds since its 1 January 00:00.
struct UtcYearTime {
    int year = 1970;
    std::int64_t secondsIntoYear = 0;
};
UtcYearTime utcYearTimeOf(std::int64_t utcSeconds);

// Seconds since 1970-01-01 00:00 UTC of 00:00 UTC of a date (proleptic
// Gregorian; month 1..12, day 1..31).
std::int64_t utcSecondsOfDate(int year, int month, int day);
