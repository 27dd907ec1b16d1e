// astro/fixed/fixed_formula_periods.h: the day's list of periods at a state and
// the preset place, from the fixed formula of the periods.
//
// The fixed formula of a day gives, for each of the moon's two transits and
// two hour angles of 90 degrees, the first moment after the day's midnight
// (standard time) and a period centred the day's solar-lunar offset before
// it (astro/fixed/solunar.h). As events, each moment belongs to the day it falls
// on, whose formula finds it: a moment 24 hours or more after a day's
// midnight is left to the next day. Each period is then listed on the date
// the clock shows at its centre (standard time plus the daylight-saving hour
// of the date the centre falls on in standard time), and on no other. The
// tables keep their own placement of the slots (astro/fixed/solunar.h).
#pragma once

#include "session/day_result.h"

struct SessionState;

// The periods of the day `dayNumber` counts, which the session holds (its
// date, weekday, daylight-saving hour and formula elements as the day step
// has them when it places the day's periods), with the formulas of the day
// before, the day and the day after.
DayPeriods fixedFormulaPeriods(const SessionState& session, float dayNumber);
