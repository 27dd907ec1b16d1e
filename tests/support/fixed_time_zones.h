// tests/support/fixed_time_zones.h: a time-zone database of a few made-up
// zones, for tests that must not depend on the machine's database.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/time_zones.h"

class FixedTimeZones final : public TimeZoneDatabase {
public:
    bool knows(const std::string& zoneName) const override { return zones.count(zoneName) != 0; }
    std::vector<ZoneClockStretch> clockStretches(const std::string& zoneName, int, int) const override {
        const auto zone = zones.find(zoneName);
        return zone == zones.end() ? std::vector<ZoneClockStretch>{} : zone->second;
    }
    std::map<std::string, std::vector<ZoneClockStretch>> zones;
};
