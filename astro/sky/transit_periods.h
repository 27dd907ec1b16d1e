// astro/sky/transit_periods.h: an own place's solunar periods from the moon's
// transits at their instants.
//
// The major periods are centred at the moon's upper and lower transits, the
// minor ones midway between a transit and the next (where the moon's hour
// angle is -90 and +90 degrees); each is moved earlier by the solar-lunar
// offset of the date the clock shows at its transit or half-way point, so
// that a transit gives one period however many days' searches find it. A
// major period lasts two hours, a minor one an hour, around its centre. A
// period is listed on the date the clock shows at its centre, and on no
// other (session/day_result.h: DayPeriods, which also names the table slots;
// an own place's table shows "-----" for a slot without one).
#pragma once

#include "astro/sky/own_place_clock.h"
#include "astro/sky/sky_events.h"
#include "session/day_result.h"

// How far around the day the transits must be known for its periods: from
// `transitsBeforeDayHours` before its start to `transitsAfterDayHours` after
// its end (half a lunar day around the latest centre the offset allows).
inline constexpr double transitsBeforeDayHours = 6;
inline constexpr double transitsAfterDayHours = 8.5;

// The solar-lunar offsets (hours, 1.02 .. 1.48) of the clock's date and the
// dates either side of it.
struct DayOffsets {
    double dayBefore = 0;
    double day = 0;
    double dayAfter = 0;
};

// The periods of the clock's date from the moon's upper and lower transits
// (in time order) over the day and the hours around it.
DayPeriods periodsFromTransits(const sky::EventInstants& upperTransits, const sky::EventInstants& lowerTransits,
                               const DayOffsets& offsets, const DayClock& clock);
