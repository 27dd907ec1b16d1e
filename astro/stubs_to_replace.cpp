// Placeholder bodies so that the program links while the computations are
// written; each is replaced by the real one in its own file.
#include "app/session.h"
#include "astro/daylight_saving.h"
#include "astro/moon_phase.h"

void computeDayMark(SessionState&) {}
bool observesDaylightSaving(std::string_view, int) { return true; }
void applyDaylightSavingRule(SessionState&) {}
