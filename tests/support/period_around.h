// tests/support/period_around.h: a period of a made-up day.
#pragma once

#include "session/day_result.h"

// The period centred at minute `centre` of the day: two hours for a major
// period, one for a minor, on a clock `utcOffsetMinutes` ahead of UTC.
inline PeriodEvent periodAround(int centre, bool major, int utcOffsetMinutes = 0) {
    const int half = major ? 60 : 30;
    return PeriodEvent{major,
                       {centre - half, utcOffsetMinutes},
                       {centre, utcOffsetMinutes},
                       {centre + half, utcOffsetMinutes},
                       {}};
}
