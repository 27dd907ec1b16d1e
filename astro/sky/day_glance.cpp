/*
 * Works out twilight and moon figures for one local day per call, skipping whichever of the two
 * was not asked for. A LocalDay supplies the day's span, the sky engine searches it, and the
 * instants found go back through the same LocalDay to become clock readings. The moon path leaves
 * two noon samples and the last phase search in the object, so days taken in date order can reuse
 * them, while a jump to another date samples afresh.
 */
#include "astro/sky/day_glance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/sky/local_day_window.h"

namespace {

TwilightTimes twilightTimesOf(const sky::Twilight& twilight, const LocalDay& day) {
    TwilightTimes times;
    if (!twilight.dawns.empty()) times.dawn = day.reading(twilight.dawns[0]);
    if (!twilight.dusks.empty()) times.dusk = day.reading(twilight.dusks[twilight.dusks.size() - 1]);
    times.state = twilight.state;
    return times;
}

}  // namespace

GlanceSteps::MoonSample GlanceSteps::sampleAt(sky::Instant at) { return {at, sky::moonPhaseState(at)}; }

// Returns the kept sample with its own instant, not the one asked for, so phaseBetween can
// recognise it by exact equality.
GlanceSteps::MoonSample GlanceSteps::sampleKeptOr(const std::optional<MoonSample>& kept, sky::Instant at,
                                                  double withinDays) {
    if (kept && std::fabs(sky::daysBetween(kept->at, at)) <= withinDays) return *kept;
    return sampleAt(at);
}

std::optional<sky::PhaseEvent> GlanceSteps::phaseBetween(const MoonSample& from, const MoonSample& to) {
    if (between_ && between_->from.julianDayUt == from.at.julianDayUt) return between_->phase;
    // Stored before the search, so that a stretch without a phase is remembered too and not tried
    // again.
    between_ = PhaseBetween{from.at, std::nullopt};
    // The elongation grows by 10 to 16 degrees from one noon to the next: a
    // quarter turn lies between them when the next multiple of 90 after the
    // first comes before the second.
    const double fromDegrees = from.state.elongationDegrees;
    // Unwraps a pass through 360: from 355 to 7 degrees, 360 is compared with 367 and a quarter
    // turn is found, where a bare 7 would miss it.
    const double toDegrees = to.state.elongationDegrees + (to.state.elongationDegrees < fromDegrees ? 360 : 0);
    if (std::ceil(fromDegrees / 90) * 90 < toDegrees) {
        const std::vector<sky::PhaseEvent> phases = sky::principalPhases(
            sky::TimeWindow{from.at, to.at}, from.state.elongationDegrees, to.state.elongationDegrees);
        if (!phases.empty()) between_->phase = phases.front();
    }
    return between_->phase;
}

MoonOfDay GlanceSteps::moonOf(const LocalDay& day) {
    const sky::TimeWindow window = day.window();
    // The noon of the day and those either side, an hour more or less where
    // the clock changes.
    constexpr double anHour = 1.0 / 24;
    const MoonSample yesterday = sampleKeptOr(today_, sky::addDays(window.start, -0.5), anHour);
    const MoonSample today = sampleKeptOr(tomorrow_, sky::addDays(window.start, 0.5), anHour);
    const MoonSample tomorrow = sampleAt(sky::addDays(window.end, 0.5));
    // Replaced only now, because yesterday's sample is read from today_ above.
    today_ = today;
    tomorrow_ = tomorrow;

    MoonOfDay moon{today.state.elongationDegrees, today.state.litFraction, today.state.distanceKm, std::nullopt};
    const std::optional<sky::PhaseEvent> morning = phaseBetween(yesterday, today);
    const std::optional<sky::PhaseEvent> evening = phaseBetween(today, tomorrow);
    // Each noon-to-noon stretch reaches into a neighbouring day, so a phase counts from this
    // midnight up to, but not including, the next.
    for (const std::optional<sky::PhaseEvent>& phase : {morning, evening})
        if (phase && phase->at.julianDayUt >= window.start.julianDayUt && phase->at.julianDayUt < window.end.julianDayUt)
            moon.phase = PhaseMoment{phase->phase, day.reading(phase->at)};
    return moon;
}

DayGlance GlanceSteps::dayOf(const SessionState& session, const DayResult& day) {
    DayGlance glance;
    if (!parts_.twilight && !parts_.moon) return glance;
    const LocalDay local(session, day);
    if (parts_.twilight) {
        const sky::Twilights twilight = sky::twilights(observerOf(session), local.window());
        glance.civil = twilightTimesOf(twilight.civil, local);
        glance.nautical = twilightTimesOf(twilight.nautical, local);
    }
    if (parts_.moon) glance.moon = moonOf(local);
    return glance;
}
