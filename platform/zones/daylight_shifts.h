// platform/zones/daylight_shifts.h: the daylight-saving part of each
// stretch of a zone's clock, from the stretches' offsets and the flags the
// database gives them.
#pragma once

#include <vector>

#include "platform/time_zones.h"

// A stretch as the C library tells it: its start and offset, and whether
// the database flags it as daylight saving (its isdst).
struct FlaggedStretch {
    ZoneClockStretch stretch;  // daylightSeconds not yet known
    bool daylightFlag = false;
};

// The shift is the offset above the standard time next to it, in a stretch
// the database flags as daylight saving (its isdst); a stretch of standard
// time has none, so Nome's Yukon time of 1983, after Bering daylight time an
// hour behind it, is standard time as the database says. Where the database
// counts a zone's winter as the shifted time (Dublin), the summer is the
// shift instead, so that no shift is ever negative.
std::vector<ZoneClockStretch> withDaylightShifts(const std::vector<FlaggedStretch>& flagged);
