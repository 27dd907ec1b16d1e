// astro/transit_periods.h: an own place's solunar periods from the moon's
// transits at their instants.
//
// The major periods are centred at the moon's upper and lower transits, the
// minor ones midway between a transit and the next (where the moon's hour
// angle is -90 and +90 degrees); each is moved earlier by the day's
// solar-lunar offset, as every period of the tables is. A major period lasts
// two hours, a minor one an hour, around its centre. A period belongs to the
// date the clock shows at its centre, and to the A.M. slot of its kind when the
// clock shows its centre before noon, else to the P.M. slot; a slot keeps the
// first period that falls in it (a second one comes only on a day of 25
// hours), and a slot without one stays empty ("12:00" in the tables).
#pragma once

#include <array>
#include <optional>

#include "astro/own_place_clock.h"
#include "astro/sky_events.h"
#include "session/day_result.h"

// How far around the day the transits must be known for its periods: from
// `transitsBeforeDayHours` before its start to `transitsAfterDayHours` after
// its end (half a lunar day around the latest centre the offset allows).
inline constexpr double transitsBeforeDayHours = 6;
inline constexpr double transitsAfterDayHours = 8.5;

// The periods of the clock's date (by PeriodSlot) from the moon's upper and
// lower transits (in time order) over the day and the hours around it, with
// the solar-lunar offset `offsetHours` (1.02 .. 1.48), shown in `clock`.
std::array<std::optional<PeriodClock>, 4> periodsFromTransits(const sky::EventInstants& upperTransits,
                                                               const sky::EventInstants& lowerTransits,
                                                               double offsetHours, const DayClock& clock);
