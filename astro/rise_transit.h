// astro/rise_transit.h: sunrise, sunset, moonrise and the moon's transits.
#pragma once

struct SessionState;

// sunriseText and sunsetText for the session's place and dayNumber.
void computeSunTimes(SessionState& session);

// moonriseText, moonUpText and moonDownText; each looks back at its own text
// of the previous computed day.
void computeMoonTimes(SessionState& session);
