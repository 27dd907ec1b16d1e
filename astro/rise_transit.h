// astro/rise_transit.h: sunrise, sunset, moonrise and the moon's transits.
#pragma once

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

// moonriseText, moonUpText and moonDownText; each looks back at its own text
// of the previous computed day.
void computeMoonTimes(SessionState& session);
