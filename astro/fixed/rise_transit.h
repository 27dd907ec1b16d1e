// astro/fixed/rise_transit.h: sunrise, sunset, moonrise and the moon's transits by
// the fixed formulas of the states and the preset place (an own place's come
// from astro/sky/own_place_day.h).
#pragma once

#include <optional>

struct SessionState;

// Sunrise and sunset of a day in local clock hours.
struct SunEventHours {
    bool crossesHorizon = false;  // false: the sun neither rises nor sets; no times
    double rise = 0;              // not reduced to the day: often negative, down to about -23
    double set = 0;               // likewise
};

// Sunrise and sunset for the session's place, dayNumber and dstInEffect.
SunEventHours sunEventHours(const SessionState& session);

// Sunrise and sunset of the day result for the session's place and
// dayNumber, then sunriseText and sunsetText with sunriseSuffix and
// sunsetSuffix for the half of the day each text shows.
void computeSunTimes(SessionState& session);

// The moon's rise, upper and lower transit and, when the run asks for it,
// set of the day result, found side by side; a missed rise or transit looks back at the same event of the
// day computed before (missed again: "12:01a"), moonset never does. Then
// moonriseText, moonUpText and moonDownText.
void computeMoonTimes(SessionState& session);
