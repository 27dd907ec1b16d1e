// astro/fixed/moon_phase.h: the full-moon, new-moon and peak-day marks.
#pragma once

#include "session/day_result.h"

struct SessionState;
struct RunOptions;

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

// The moon's phase name by a mean elongation as meanElongationDegrees gives it.
const char* moonPhaseNameOf(float meanElongation);

// The fraction of the moon's disc lit by a mean elongation in degrees.
double illuminatedFractionOf(float meanElongation);

// The day result's elongation and mark for the session's current date (a
// change day's mark stays; the day after a full-moon or new-moon day is a
// peak day), then dayMark with the run's symbol for it ("*" on a change day).
void computeDayMark(SessionState& session);

// The one-character text of a mark with the run's symbols.
char markCharacter(DayMarkKind mark, const RunOptions& options);
