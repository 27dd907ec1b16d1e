#include "astro/transit_periods.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr double hoursPerDay = 24;
constexpr double minutesPerDay = 1440;
constexpr int noonMinutes = 720;
constexpr double majorHalfMinutes = 60;
constexpr double minorHalfMinutes = 30;

// Files the period centred at `centre` into the slot its clock time names,
// unless the slot holds an earlier one already.
void place(std::array<std::optional<PeriodClock>, 4>& slots, sky::Instant centre, bool major, const DayClock& clock) {
    if (!clock.showsTheDate(centre)) return;
    const ClockMinute shown = clock.reading(centre);
    const bool afternoon = shown.minutes >= noonMinutes;
    const PeriodSlot slot = major ? (afternoon ? PeriodSlot::MajorPm : PeriodSlot::MajorAm)
                                  : (afternoon ? PeriodSlot::MinorPm : PeriodSlot::MinorAm);
    std::optional<PeriodClock>& held = slots[static_cast<std::size_t>(slot)];
    if (held) return;
    const double half = (major ? majorHalfMinutes : minorHalfMinutes) / minutesPerDay;
    held = PeriodClock{clock.reading(sky::addDays(centre, -half)), shown, clock.reading(sky::addDays(centre, half))};
}

}  // namespace

std::array<std::optional<PeriodClock>, 4> periodsFromTransits(const sky::EventInstants& upperTransits,
                                                               const sky::EventInstants& lowerTransits,
                                                               double offsetHours, const DayClock& clock) {
    // Both kinds in one row: upper and lower transits alternate.
    std::array<sky::Instant, 2 * sky::EventInstants::capacity> transits{};
    std::size_t count = 0;
    for (const sky::Instant t : upperTransits) transits[count++] = t;
    for (const sky::Instant t : lowerTransits) transits[count++] = t;
    std::sort(transits.begin(), transits.begin() + static_cast<std::ptrdiff_t>(count),
              [](sky::Instant a, sky::Instant b) { return a.julianDayUt < b.julianDayUt; });
    const double offsetDays = offsetHours / hoursPerDay;
    // In time order, so that a slot keeps the first of its kind.
    std::array<std::optional<PeriodClock>, 4> slots;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            const double midway = (transits[i - 1].julianDayUt + transits[i].julianDayUt) / 2;
            place(slots, sky::Instant{midway - offsetDays}, false, clock);
        }
        place(slots, sky::addDays(transits[i], -offsetDays), true, clock);
    }
    return slots;
}
