#include "astro/day_results.h"

#include "app/session.h"
#include "astro/daylight_saving.h"
#include "astro/ephemeris.h"
#include "astro/moon_phase.h"
#include "astro/rise_transit.h"
#include "astro/solunar.h"

void computeDayResults(SessionState& session) {
    applyDaylightSavingRule(session);
    computeSunTimes(session);
    computeMoonTimes(session);
    session.dayNumber = session.dayNumber + 1;
    const DailyElements next = computeDailyElements(session.dayNumber);
    session.moonRaNext = next.moonRaDegrees;
    session.siderealNext = next.siderealDegrees;
    session.moonLongitude = next.moonLongitude;
    session.sunLongitude = next.sunLongitude;
    computeSolunarPeriods(session);
    computeDayMark(session);
}
