#include "app/serve/shared_time.h"

SharedTime::SharedTime(const TimeZoneDatabase& zones, std::function<CalendarDate()> today)
    : zones_(zones), today_(std::move(today)) {}

bool SharedTime::knows(const std::string& zoneName) const {
    const std::lock_guard<std::mutex> lock(asking_);
    if (known_.contains(zoneName)) return true;
    // Names the database lacks are not kept: a client could send any number.
    if (!zones_.knows(zoneName)) return false;
    known_[zoneName] = true;
    return true;
}

std::vector<ZoneClockStretch> SharedTime::clockStretches(const std::string& zoneName, int firstYear,
                                                         int lastYear) const {
    const std::lock_guard<std::mutex> lock(asking_);
    const Span span{zoneName, firstYear, lastYear};
    const auto kept = stretches_.find(span);
    if (kept != stretches_.end()) return kept->second;
    std::vector<ZoneClockStretch> stretches = zones_.clockStretches(zoneName, firstYear, lastYear);
    if (!stretches.empty()) stretches_[span] = stretches;
    return stretches;
}

CalendarDate SharedTime::today() const {
    const std::lock_guard<std::mutex> lock(asking_);
    return today_();
}
