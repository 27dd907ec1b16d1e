// astro/sky/own_place_day.h: an own place's day, each event found at its
// instant.
//
// For a place of the user's own the day step finds the events of the local
// calendar day (astro/sky/own_place_clock.h) with the sky engine
// (astro/sky/sky_events.h): sunrise and sunset of the sun's upper limb at the
// standard horizon, the topocentric moon's rise and set (its upper limb) and
// its upper and lower transits, each shown in the clock the place had at its
// instant; the solunar periods follow the transits (astro/sky/transit_periods.h).
// The tables show the first event of each kind; the day result's
// ownPlaceTimes holds them all with their clocks' offsets and the states of
// the sun and the moon. The "*" of a change day and the daylight-saving notes
// come from the clock at local noon, as for every place.
#pragma once

#include "astro/sky/transit_periods.h"

struct SessionState;

// The day result's sun, moon and periods for the own place on the date
// `dayNumber` counts, with their texts, from the solar-lunar offsets of the
// day and the days beside it (hours, as the day step works them out);
// moonset too when the run asks for it. Moon events: At, Missed ("------"),
// and NeverCrosses ("......") for a moonrise of a day the moon stays above
// or below the horizon throughout. A date the clock skipped (Apia's 30
// December 2011) has no event and the states Normal and Crosses.
void computeOwnPlaceDay(SessionState& session, const DayOffsets& offsets);
