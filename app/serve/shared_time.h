// app/serve/shared_time.h: the machine's time-zone database and date for
// the server's threads.
//
// The C library keeps one time-zone state for the whole process, which
// reading a zone changes for a moment: the zones and the date are asked one
// at a time, and what a zone's clock is, once read, is kept (there are some
// six hundred zones).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system_date.h"
#include "platform/time_zones.h"

class SharedTime final : public TimeZoneDatabase {
public:
    // `zones` and `today` (the machine's local date) are only ever asked
    // under one lock.
    SharedTime(const TimeZoneDatabase& zones, std::function<CalendarDate()> today);

    bool knows(const std::string& zoneName) const override;
    std::vector<ZoneClockStretch> clockStretches(const std::string& zoneName, int firstYear,
                                                 int lastYear) const override;
    // The machine's local date now.
    CalendarDate today() const;

private:
    struct Span {
        std::string zoneName;
        int firstYear;
        int lastYear;
        bool operator<(const Span& other) const {
            return std::tie(zoneName, firstYear, lastYear) < std::tie(other.zoneName, other.firstYear, other.lastYear);
        }
    };
    const TimeZoneDatabase& zones_;
    std::function<CalendarDate()> today_;
    mutable std::mutex asking_;
    mutable std::map<std::string, bool> known_;  // zones asked for that the database has
    mutable std::map<Span, std::vector<ZoneClockStretch>> stretches_;
};
