#include "astro/zone_clock.h"

#include <algorithm>

#include "session/session.h"

namespace {

// The period in force at `instant` (DayNumber with its fraction, UT); the
// first one for an instant before it.
const ClockPeriod& periodAt(const std::vector<ClockPeriod>& clock, double instant) {
    auto after = std::upper_bound(clock.begin(), clock.end(), instant,
                                  [](double t, const ClockPeriod& p) { return t < p.startDayNumber; });
    return after == clock.begin() ? *after : *(after - 1);
}

}  // namespace

const ClockPeriod& clockAtLocalNoon(const std::vector<ClockPeriod>& clock, double dayNumber) {
    // Noon by Greenwich finds the offset that places the local noon; the
    // shifts happen at night, hours away from either.
    const ClockPeriod& guess = periodAt(clock, dayNumber + 0.5);
    const double hoursBehind = static_cast<double>(guess.hoursBehind) - static_cast<double>(guess.daylightHours);
    return periodAt(clock, dayNumber + (12 + hoursBehind) / 24);
}

void markChangeDay(DayResults& day) {
    day.dstChangeMark = 1;
    day.result.mark = DayMarkKind::ChangeDay;
    day.dayMark.assign(1, '*');
}

void applyZoneClock(SessionState& session) {
    const double day = static_cast<double>(session.loop.dayNumber);
    const ClockPeriod& today = clockAtLocalNoon(session.ownPlace->zoneClock, day);
    const ClockPeriod& yesterday = clockAtLocalNoon(session.ownPlace->zoneClock, day - 1);
    session.location.timeZone = today.hoursBehind;
    session.day.dstInEffect = today.daylightHours;
    // A change of the clock's offset, not of how the zone names its time
    // (Palmer's daylight time of 2016 became its standard time unchanged).
    const auto offsetOf = [](const ClockPeriod& p) { return p.hoursBehind - p.daylightHours; };
    if (offsetOf(today) != offsetOf(yesterday)) markChangeDay(session.day);
}
