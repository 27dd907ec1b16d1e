// astro/sky/local_day_window.h: a local calendar day of the run's place as a
// span of Universal Time with its clock's readings, and the place as the sky
// engine sees it.
#pragma once

#include <optional>

#include "astro/sky/own_place_clock.h"
#include "astro/sky/sky_time.h"
#include "astro/sky/topocentric.h"
#include "session/day_result.h"

struct SessionState;

// The clock of a state or the preset place on a date as the day step keeps
// it, local clock minus UTC in minutes, daylight saving included: the
// standard offset with the US rule by the date where the place keeps it.
int clockOffsetMinutesOn(const SessionState& session, int year, int month, int day);

// The local day of a day result of the session's place.
// - An own place: the span its clock shows the date (astro/sky/own_place_clock.h),
//   each instant read in the clock it had then.
// - A state or the preset place: from the date's midnight by its own clock
//   to the next date's midnight by that date's, as the day step keeps one
//   clock all day; consecutive days meet, 23 or 25 hours where the clock
//   changes between them.
class LocalDay {
public:
    LocalDay(const SessionState& session, const DayResult& day);

    sky::TimeWindow window() const { return window_; }

    // The clock's reading of an instant of the day, rounded to the nearest
    // minute and kept inside the day.
    ClockMinute reading(sky::Instant at) const;

private:
    sky::TimeWindow window_;
    int utcOffsetMinutes_ = 0;  // a state's or the preset place's, all day
    std::optional<DayClock> ownClock_;
};

// The session's place as an observer of the sky engine: an own place's
// decimal position, else the degrees and minutes of a state or the preset
// place (west positive there) turned into decimal degrees, east positive.
sky::Observer observerOf(const SessionState& session);
