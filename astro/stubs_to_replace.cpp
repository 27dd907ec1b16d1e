// Placeholder bodies so that the program links while the computations are
// written; each is replaced by the real one in its own file.
#include "app/session.h"
#include "astro/clock_text.h"
#include "astro/daylight_saving.h"
#include "astro/moon_phase.h"
#include "astro/rise_transit.h"
#include "astro/solunar.h"

void computeSunTimes(SessionState&) {}
void computeMoonTimes(SessionState&) {}
void computeSolunarOffset(SessionState&) {}
void computeSolunarPeriods(SessionState&) {}
void computeDayMark(SessionState&) {}
std::string formatClock(double) { return "12:00"; }
std::string formatClockWithSuffix(float) { return "12:00a"; }
bool observesDaylightSaving(std::string_view, int) { return true; }
void applyDaylightSavingRule(SessionState&) {}
