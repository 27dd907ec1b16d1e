// astro/moon_phase.h: the full-moon, new-moon and peak-day marks.
#pragma once

struct SessionState;

// The moon's mean elongation from the sun at 12h UT of a date, degrees
// 0 <= E < 360, before it is rounded for the marks.
float meanElongationDegrees(int year, int month, int day);

// The same rounded to whole degrees 0..360 (360 is possible).
float elongationDegrees(int year, int month, int day);

// The fraction of the moon's disc lit at 12h UT of a date, 0 (new) .. 1
// (full), from the same mean elongation: (1 - cos E) / 2.
double illuminatedFraction(int year, int month, int day);

// The phase of the date by its rounded elongation: "New Moon" and "Full
// Moon" on the days the marks give them, "First Quarter" and "Last Quarter"
// within 6 degrees of 90 and 270, else "Waxing Crescent", "Waxing Gibbous",
// "Waning Gibbous" or "Waning Crescent".
const char* moonPhaseName(int year, int month, int day);

// dayMark for the session's current date (a "*" of a change day stays; the
// day after a full-moon or new-moon day is a peak day).
void computeDayMark(SessionState& session);
