// platform/zones/system_time_zones.h: the machine's time-zone database:
// the compiled zone files the C library reads (in TZDIR when it is set,
// else the system's tzdata), for both knowing a name and reading its clock.
#pragma once

#include "platform/time_zones.h"

class SystemTimeZones final : public TimeZoneDatabase {
public:
    bool knows(const std::string& zoneName) const override;
    std::string unreadableZone(const std::string& zoneName) const override;
    std::vector<ZoneClockStretch> clockStretches(const std::string& zoneName, int firstYear,
                                                 int lastYear) const override;
};
