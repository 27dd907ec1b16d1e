// astro/local_day_window.h: a local calendar day of the run's place as a
// span of Universal Time, and the place as the sky engine sees it.
#pragma once

#include "astro/sky_time.h"
#include "astro/topocentric.h"

struct DayResult;
struct SessionState;

// The place's clock on a date as the day step keeps it, local clock minus
// UTC in minutes, daylight saving included: for a place with a zone of the
// time-zone database the zone's clock at local noon, else the standard
// offset with the US rule by the date where the place keeps it.
int clockOffsetMinutesOn(const SessionState& session, int year, int month, int day);

// The local day of a day result of the session's place: from its midnight
// by its own clock to the next date's midnight by that date's clock, so
// that consecutive days meet; 24 hours, or 23 or 25 where the clock
// changes between them.
sky::TimeWindow localDayWindow(const SessionState& session, const DayResult& day);

// The session's place as an observer of the sky engine: an own place's
// decimal position, else the degrees and minutes of a state or the preset
// place (west positive there) turned into decimal degrees, east positive.
sky::Observer observerOf(const SessionState& session);
