// platform/time_zones.h: the time-zone database of the machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One stretch of a zone's clock, from `startUtcSeconds` (seconds since
// 1970-01-01 00:00 UTC) up to the next stretch's start.
struct ZoneClockStretch {
    std::int64_t startUtcSeconds = 0;
    int utcOffsetSeconds = 0;  // clock time ahead of Greenwich, daylight saving included
    int daylightSeconds = 0;   // the part of the offset that is daylight saving; 0 in standard time
};

class TimeZoneDatabase {
public:
    virtual ~TimeZoneDatabase() = default;
    // Whether `zoneName` ("America/Chicago") names a zone of the database.
    virtual bool knows(const std::string& zoneName) const = 0;
    // Why a zone that is not known cannot be had when the database has a
    // file of that name that does not read whole (naming the zone and the
    // file); empty when it has no such file.
    virtual std::string unreadableZone(const std::string& /*zoneName*/) const { return {}; }
    // The zone's clock from the start of `firstYear` to the end of `lastYear`,
    // in order; the first stretch starts at or before the start of `firstYear`.
    // Empty for a name the database does not know.
    virtual std::vector<ZoneClockStretch> clockStretches(const std::string& zoneName, int firstYear,
                                                         int lastYear) const = 0;
};
