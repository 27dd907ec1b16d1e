// astro/rise_transit.h: sunrise, sunset, moonrise and the moon's transits.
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

// sunriseText and sunsetText for the session's place and dayNumber, with
// sunriseSuffix and sunsetSuffix for the half of the day each text shows.
void computeSunTimes(SessionState& session);

// The minute of the local day (0..1439) at which the moon sets on
// `dayNumber` at the session's place and dstInEffect, found by the same
// search as moonrise on the other side of the meridian; none when the moon
// does not set within the day or stays above or below the horizon.
std::optional<int> moonsetMinutes(const SessionState& session, float dayNumber);

// moonriseText, moonUpText and moonDownText; each looks back at its own text
// of the previous computed day.
void computeMoonTimes(SessionState& session);
