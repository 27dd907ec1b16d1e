#include "report/day_series.h"

#include <cstddef>
#include <optional>

#include "astro/fixed/day_step.h"
#include "astro/fixed/moon_phase.h"
#include "report/day_rating.h"
#include "session/session.h"

namespace {

// The minute the tables show for a moon event: its time, or 12:01 a.m. for
// one missed again; none for the other misses.
std::optional<int> shownMinute(const MoonEventResult& event) {
    if (event.kind == MoonEventKind::At || event.kind == MoonEventKind::MissedAgain) return event.minutes;
    return std::nullopt;
}

}  // namespace

DayRecord dayRecordOf(const DayResult& result) {
    DayRecord r;
    r.year = result.year;
    r.month = result.month;
    r.day = result.day;
    r.weekday = result.weekday;
    r.dstInEffect = result.dstInEffect;
    r.dstChangeDay = result.mark == DayMarkKind::ChangeDay;
    r.utcOffsetMinutes = result.utcOffsetMinutes;
    r.sunrise = result.sunrise;
    r.sunset = result.sunset;
    r.moonrise = shownMinute(result.moonrise);
    r.moonUpperTransit = shownMinute(result.moonUpperTransit);
    r.moonLowerTransit = shownMinute(result.moonLowerTransit);
    r.moonset = result.moonset;
    r.periods = result.periods;
    r.mark = result.mark == DayMarkKind::ChangeDay ? DayMarkKind::None : result.mark;
    r.phaseFraction = illuminatedFractionOf(result.meanElongationDegrees);
    r.phaseName = moonPhaseNameOf(result.meanElongationDegrees);
    r.ownPlaceTimes = result.ownPlaceTimes;
    return r;
}

DayRecord dayRecordOf(const DayResult& result, const DayGlance& glance) {
    DayRecord r = dayRecordOf(result);
    r.glance = glance;
    if (const std::optional<DayRating> rating = rateDay(r)) r.rating = rating->stars;
    return r;
}

DayRecord recordOfComputedDay(const SessionState& session) { return dayRecordOf(session.day.result); }

void walkDays(SessionState& session, int year, int month, int day, int dayCount, const DayProgress& begins,
              const std::function<void(const DayResult&)>& take) {
    clearCarriedDayResults(session);
    startDaysAt(session, year, month, day);
    for (int done = 0; done < dayCount; ++done) {
        beginDay(session);
        if (begins) begins(done, dayCount);
        computeDayResults(session);
        take(session.day.result);
        moveToNextDay(session);
    }
}

void walkDaysAtAGlance(SessionState& session, int year, int month, int day, int dayCount, GlanceParts parts,
                       const DayProgress& begins, const std::function<void(const DayResult&, const DayGlance&)>& take) {
    GlanceSteps glance(parts);
    walkDays(session, year, month, day, dayCount, begins,
             [&](const DayResult& result) { take(result, glance.dayOf(session, result)); });
}

std::vector<DayRecord> computeDayRecords(SessionState& session, int year, int month, int day, int dayCount,
                                         const DayProgress& progress) {
    std::vector<DayRecord> records;
    records.reserve(static_cast<std::size_t>(dayCount > 0 ? dayCount : 0));
    session.options.withMoonset = true;
    session.options.withPeriodList = true;
    walkDaysAtAGlance(session, year, month, day, dayCount, GlanceParts{true, true}, {},
                      [&](const DayResult& result, const DayGlance& glance) {
        records.push_back(dayRecordOf(result, glance));
        if (progress) progress(static_cast<int>(records.size()), dayCount);
    });
    return records;
}
