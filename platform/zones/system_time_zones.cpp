#include "platform/zones/system_time_zones.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <date/tz.h>

namespace {

// The zone of that name, or null; the database throws for an unknown name.
const date::time_zone* zoneNamed(const std::string& zoneName) {
    try {
        return date::locate_zone(zoneName);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::int64_t secondsOf(date::sys_seconds t) { return t.time_since_epoch().count(); }

struct FlaggedStretch {
    ZoneClockStretch stretch;
    bool daylightFlag = false;
};

}  // namespace

bool SystemTimeZones::knows(const std::string& zoneName) const { return zoneNamed(zoneName) != nullptr; }

std::vector<ZoneClockStretch> SystemTimeZones::clockStretches(const std::string& zoneName, int firstYear,
                                                              int lastYear) const {
    const date::time_zone* zone = zoneNamed(zoneName);
    if (zone == nullptr) return {};
    using date::January;
    const date::sys_seconds end{date::sys_days{date::year{lastYear + 1} / January / 1}};
    std::vector<FlaggedStretch> flagged;
    for (date::sys_seconds t{date::sys_days{date::year{firstYear} / January / 1}}; t < end;) {
        const date::sys_info info = zone->get_info(t);
        FlaggedStretch s;
        s.stretch.startUtcSeconds = secondsOf(std::min(info.begin, t));
        s.stretch.utcOffsetSeconds = static_cast<int>(info.offset.count());
        // Read from the compiled zone files, `save` only says whether the
        // stretch counts as daylight saving time, not by how much.
        s.daylightFlag = info.save.count() != 0;
        flagged.push_back(s);
        if (info.end <= t) break;
        t = info.end;
    }
    // The shift is the offset above the standard time next to it: the lower
    // offset of a stretch and its neighbours of the other kind. So a zone
    // that counts its winter as the shifted time (Dublin) still gets its
    // summer as the shift, and no shift is ever negative.
    std::vector<ZoneClockStretch> stretches;
    for (std::size_t i = 0; i < flagged.size(); ++i) {
        int standard = flagged[i].stretch.utcOffsetSeconds;
        for (const std::size_t j : {i - 1, i + 1})
            if (j < flagged.size() && flagged[j].daylightFlag != flagged[i].daylightFlag)
                standard = std::min(standard, flagged[j].stretch.utcOffsetSeconds);
        ZoneClockStretch s = flagged[i].stretch;
        s.daylightSeconds = s.utcOffsetSeconds - standard;
        stretches.push_back(s);
    }
    return stretches;
}
