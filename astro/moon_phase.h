// astro/moon_phase.h: the full-moon, new-moon and peak-day marks.
#pragma once

struct SessionState;

// dayMark for the session's current date (a "*" of a change day stays).
void computeDayMark(SessionState& session);
