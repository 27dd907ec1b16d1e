#include "astro/day_glance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/local_day_window.h"
#include "session/day_result.h"

namespace {

constexpr double minutesPerDay = 1440;
// How far an instant may lie from the sun's expansion: a day, and an hour
// for a day of 25 hours.
constexpr double sunExpansionReachDays = 1 + 1.0 / 24;

// Minutes of an instant after the window's start, rounded, kept inside the
// window.
int minutesInto(sky::TimeWindow window, sky::Instant at) {
    const double last = std::floor(sky::daysBetween(window.start, window.end) * minutesPerDay + 0.5) - 1;
    const double minutes = std::floor(sky::daysBetween(window.start, at) * minutesPerDay + 0.5);
    return static_cast<int>(std::clamp(minutes, 0.0, last));
}

TwilightTimes twilightTimesOf(const sky::Twilight& twilight, sky::TimeWindow window) {
    TwilightTimes times;
    if (!twilight.dawns.empty()) times.dawn = minutesInto(window, twilight.dawns[0]);
    if (!twilight.dusks.empty()) times.dusk = minutesInto(window, twilight.dusks[twilight.dusks.size() - 1]);
    times.state = twilight.state;
    return times;
}

}  // namespace

const sky::SunNearTime& GlanceSteps::sunNear(sky::Instant at) {
    if (!sun_ || std::fabs(sky::daysBetween(sunAround_, at)) > sunExpansionReachDays) {
        sunAround_ = at;
        sun_.emplace(sky::julianCenturiesTt(at));
    }
    return *sun_;
}

MoonOfDay GlanceSteps::moonOf(sky::TimeWindow window) {
    // The day's end first: an expansion made there serves this day's noon and
    // end and the next day's, one expansion every two days.
    const double atEnd = sky::moonPhaseState(window.end, sunNear(window.end)).elongationDegrees;
    const sky::Instant noon = sky::addDays(window.start, 0.5);
    const double atStart = elongationAtEnd_ && end_.julianDayUt == window.start.julianDayUt
                               ? *elongationAtEnd_
                               : sky::moonPhaseState(window.start, sunNear(window.start)).elongationDegrees;
    elongationAtEnd_ = atEnd;
    end_ = window.end;

    const sky::MoonPhaseState atNoon = sky::moonPhaseState(noon, sunNear(noon));
    MoonOfDay moon{atNoon.elongationDegrees, atNoon.litFraction, atNoon.distanceKm, std::nullopt};
    // The elongation grows by at most 16 degrees in a day: a quarter turn is
    // passed inside the day when the next multiple of 90 from the start comes
    // before the end.
    const double endContinued = atEnd < atStart ? atEnd + 360 : atEnd;
    if (std::ceil(atStart / 90) * 90 < endContinued) {
        const std::vector<sky::PhaseEvent> phases = sky::principalPhases(window);
        if (!phases.empty()) moon.phase = PhaseMoment{phases.front().phase, minutesInto(window, phases.front().at)};
    }
    return moon;
}

DayGlance GlanceSteps::dayOf(const SessionState& session, const DayResult& day) {
    DayGlance glance;
    if (!parts_.twilight && !parts_.moon) return glance;
    const sky::TimeWindow window = localDayWindow(session, day);
    if (parts_.twilight) {
        const sky::SunDay sun = sky::sunDay(observerOf(session), window);
        glance.civil = twilightTimesOf(sun.civil, window);
        glance.nautical = twilightTimesOf(sun.nautical, window);
    }
    if (parts_.moon) glance.moon = moonOf(window);
    return glance;
}
