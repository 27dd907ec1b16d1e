#include "astro/sky/transit_periods.h"

#include <algorithm>
#include <cstddef>

#include "astro/sky/sky_time.h"

namespace {

using sky::hoursPerDay;
using sky::minutesPerDay;
constexpr double majorHalfMinutes = 60;
constexpr double minorHalfMinutes = 30;

// The offset of the date the clock shows at `moment`: the day before, the
// day, or the day after.
double offsetOfDateAt(sky::Instant moment, const DayOffsets& offsets, const DayClock& clock) {
    const int minutes = clock.reading(moment).minutes;
    if (minutes < 0) return offsets.dayBefore;
    if (minutes >= minutesPerDay) return offsets.dayAfter;
    return offsets.day;
}

// Adds the period of the transit or half-way point at `moment` to the day's
// list when its centre falls on the clock's date.
void addPeriod(DayPeriods& periods, sky::Instant moment, bool major, const DayOffsets& offsets, const DayClock& clock) {
    const sky::Instant centre = sky::addDays(moment, -offsetOfDateAt(moment, offsets, clock) / hoursPerDay);
    const ClockMinute centreReading = clock.reading(centre);
    if (!DayClock::isOfTheDate(centreReading)) return;
    const double half = (major ? majorHalfMinutes : minorHalfMinutes) / minutesPerDay;
    periods.add(PeriodEvent{major, clock.reading(sky::addDays(centre, -half)), centreReading,
                            clock.reading(sky::addDays(centre, half)), {}});
}

}  // namespace

DayPeriods periodsFromTransits(const sky::EventInstants& upperTransits, const sky::EventInstants& lowerTransits,
                               const DayOffsets& offsets, const DayClock& clock) {
    // Both kinds in one row: upper and lower transits alternate.
    std::array<sky::Instant, 2 * sky::EventInstants::capacity> transits{};
    std::size_t count = 0;
    for (const sky::Instant t : upperTransits) transits[count++] = t;
    for (const sky::Instant t : lowerTransits) transits[count++] = t;
    std::sort(transits.begin(), transits.begin() + static_cast<std::ptrdiff_t>(count),
              [](sky::Instant a, sky::Instant b) { return a.julianDayUt < b.julianDayUt; });
    DayPeriods periods;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            addPeriod(periods, sky::Instant{(transits[i - 1].julianDayUt + transits[i].julianDayUt) / 2}, false,
                      offsets, clock);
        addPeriod(periods, transits[i], true, offsets, clock);
    }
    return periods;
}
