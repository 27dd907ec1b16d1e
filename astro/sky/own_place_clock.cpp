#include "astro/sky/own_place_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "session/session.h"

namespace {

// A day number (1 January 1980 = 102209) as the Julian Day of its 0h UT.
constexpr double julianDayOfDayNumberZero = 2342030.5;
using sky::hoursPerDay;
using sky::minutesPerDay;
using sky::secondsPerDay;
using sky::unixEpochJulianDay;
constexpr double secondsPerHour = 3600;
// The days either side of the date the clock is kept for.
constexpr double daysAround = 3;
// The United States' rule changes the clock at 2:00 of the local clock: of
// standard time when daylight saving begins, of daylight time (1:00
// standard time) when it ends.
constexpr double beginsAtStandardHour = 2;
constexpr double endsAtStandardHour = 1;
constexpr double daylightSavingSeconds = 3600;
// Before the first stretch of a clock its first offset stands.
constexpr double beforeEverything = std::numeric_limits<double>::lowest();

double julianDayOf(double dayNumber) { return dayNumber + julianDayOfDayNumberZero; }

// Hours behind Greenwich and the daylight shift as the offset ahead of UTC.
int offsetSeconds(double hoursBehind, double daylightHours) {
    return static_cast<int>(std::lround((daylightHours - hoursBehind) * secondsPerHour));
}

// The Gregorian year of the date a day number counts.
int yearOf(double dayNumber) {
    const auto days = static_cast<int>(std::floor(julianDayOf(dayNumber) - unixEpochJulianDay));
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return static_cast<int>(date.year());
}

}  // namespace

void DayClock::add(double startJulianDay, int utcOffsetSeconds) {
    if (count_ < capacity)
        stretches_[static_cast<std::size_t>(count_++)] = {startJulianDay, utcOffsetSeconds,
                                                          static_cast<int>(std::lround(utcOffsetSeconds / 60.0)),
                                                          utcOffsetSeconds / secondsPerDay};
}

DayClock DayClock::around(const SessionState& session, double dayNumber) {
    DayClock clock;
    clock.midnightReading_ = julianDayOf(dayNumber);
    const std::vector<ClockPeriod>& zone = session.ownPlace->zoneClock;
    if (!zone.empty()) {
        // The period in force three days before, then those that start
        // before three days after.
        const double first = dayNumber - daysAround;
        const double last = dayNumber + 1 + daysAround;
        auto p = std::upper_bound(zone.begin(), zone.end(), first,
                                  [](double t, const ClockPeriod& period) { return t < period.startDayNumber; });
        if (p != zone.begin()) --p;
        clock.add(beforeEverything, offsetSeconds(p->hoursBehind, p->daylightHours));
        for (++p; p != zone.end() && p->startDayNumber < last; ++p)
            clock.add(julianDayOf(p->startDayNumber), offsetSeconds(p->hoursBehind, p->daylightHours));
        return clock;
    }
    const double hoursBehind = session.location.timeZone;
    const int standard = offsetSeconds(hoursBehind, 0);
    clock.add(beforeEverything, standard);
    if (session.location.dstObserved == 0) return clock;
    // The rule's changes of the year before, the year and the year after.
    const int year = yearOf(dayNumber);
    for (int y = year - 1; y <= year + 1; ++y) {
        const DaylightSavingDays days = daylightSavingDaysOf(y);
        const double begins = julianDayOf(computeDayNumber(days.beginMonth, y, days.beginDay)) +
                              (beginsAtStandardHour + hoursBehind) / hoursPerDay;
        const double ends = julianDayOf(computeDayNumber(days.endMonth, y, days.endDay)) +
                            (endsAtStandardHour + hoursBehind) / hoursPerDay;
        clock.add(begins, standard + static_cast<int>(daylightSavingSeconds));
        clock.add(ends, standard);
    }
    return clock;
}

const DayClock::Stretch& DayClock::stretchAt(sky::Instant at) const {
    int i = count_ - 1;
    while (i > 0 && at.julianDayUt < stretches_[static_cast<std::size_t>(i)].startJulianDay) --i;
    return stretches_[static_cast<std::size_t>(i)];
}

int DayClock::utcOffsetSecondsAt(sky::Instant at) const { return stretchAt(at).utcOffsetSeconds; }

sky::Instant DayClock::lastReaching(double midnightReading) const {
    // Within a stretch the reading is the instant plus the stretch's offset;
    // the last stretch in which it is still below the midnight holds the
    // answer: where it reaches the midnight, or the stretch's end where the
    // clock jumps over it.
    for (int i = count_ - 1; i >= 0; --i) {
        const Stretch& s = stretches_[static_cast<std::size_t>(i)];
        const double reaches = midnightReading - s.utcOffsetSeconds / secondsPerDay;
        if (reaches <= s.startJulianDay) continue;
        if (i + 1 < count_) return sky::Instant{std::min(reaches, stretches_[static_cast<std::size_t>(i + 1)].startJulianDay)};
        return sky::Instant{reaches};
    }
    return sky::Instant{midnightReading - stretches_[0].utcOffsetSeconds / secondsPerDay};
}

sky::Instant DayClock::firstReaching(double midnightReading) const {
    // The first stretch in which the reading gets to the midnight holds the
    // answer: where it reaches it, or the stretch's start where the clock
    // jumps over it.
    for (int i = 0; i < count_; ++i) {
        const Stretch& s = stretches_[static_cast<std::size_t>(i)];
        const double reaches = std::max(midnightReading - s.utcOffsetSeconds / secondsPerDay, s.startJulianDay);
        if (i + 1 == count_ || reaches < stretches_[static_cast<std::size_t>(i + 1)].startJulianDay)
            return sky::Instant{reaches};
    }
    return sky::Instant{midnightReading};
}

sky::TimeWindow DayClock::localDay() const {
    return {firstReaching(midnightReading_), lastReaching(midnightReading_ + 1)};
}

bool DayClock::showsTheDate(sky::Instant at) const { return isOfTheDate(reading(at)); }

ClockMinute DayClock::reading(sky::Instant at) const {
    const Stretch& s = stretchAt(at);
    const double days = (at.julianDayUt - midnightReading_) + s.offsetDays;
    return {static_cast<int>(std::floor(days * minutesPerDay)), s.utcOffsetMinutes};
}
