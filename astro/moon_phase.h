// astro/moon_phase.h: the full-moon, new-moon and peak-day marks.
#pragma once

struct SessionState;

// The moon's mean elongation from the sun at 12h UT of a date, rounded to
// whole degrees 0..360 (360 is possible).
float elongationDegrees(int year, int month, int day);

// dayMark for the session's current date (a "*" of a change day stays; the
// day after a full-moon or new-moon day is a peak day).
void computeDayMark(SessionState& session);
