#include "report/day_series.h"

#include <cmath>
#include <optional>
#include <string>

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/clock_text.h"
#include "astro/day_step.h"
#include "astro/ephemeris.h"
#include "astro/moon_phase.h"
#include "astro/rise_transit.h"
#include "astro/solunar.h"

namespace {

// Minutes of the two kinds of period around their centre.
constexpr int majorHalfMinutes = 60;
constexpr int minorHalfMinutes = 30;

// The minute of the day of a clock text "hh:mm" in the half of the day that
// `suffix` names ('a' or 'p'); none for the fixed texts of a missing event.
std::optional<int> minutesOfClockText(const std::string& text, char suffix) {
    if (text.size() < 5 || text[2] != ':') return std::nullopt;
    const auto digit = [&](std::size_t i) { return text[i] == ' ' ? 0 : text[i] - '0'; };
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (text[i] != ' ' && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    int hour = digit(0) * 10 + digit(1);
    const int minute = digit(3) * 10 + digit(4);
    if (hour == 12) hour = 0;
    if (suffix == 'p') hour += 12;
    return hour * 60 + minute;
}

// A moon text with its own suffix: " 8:43p", "12:01a"; "------" and "......"
// give none.
std::optional<int> minutesOfSuffixedText(const std::string& text) {
    if (text.size() != 6 || (text[5] != 'a' && text[5] != 'p')) return std::nullopt;
    return minutesOfClockText(text, text[5]);
}

// A sun text with the suffix of its own time; "-----" gives none.
std::optional<int> minutesOfSunText(const std::string& text, const std::string& suffix) {
    if (suffix.size() != 1 || (suffix[0] != 'a' && suffix[0] != 'p')) return std::nullopt;
    return minutesOfClockText(text, suffix[0]);
}

// Files one period as the tables do: into the half of the day its placement
// names, with no span where the tables show "12:00" for a period outside the
// day.
void placePeriod(std::array<std::optional<PeriodSpan>, 4>& periods, PeriodSlot am, PeriodSlot pm,
                 const PeriodPlacement& placement, int halfMinutes) {
    std::optional<PeriodSpan>& slot = periods[static_cast<std::size_t>(placement.afternoon ? pm : am)];
    slot.reset();
    if (!placement.hours) return;
    const std::optional<int> centre = plainClockMinutes(*placement.hours);
    if (!centre) return;
    slot = PeriodSpan{*centre, *centre - halfMinutes, *centre + halfMinutes};
}

DayMarkKind markKindOf(const SessionState& session) {
    if (session.day.dayMark.size() != 1) return DayMarkKind::None;
    const char mark = session.day.dayMark[0];
    if (mark == static_cast<char>(session.options.fullMoonSymbol)) return DayMarkKind::FullMoon;
    if (mark == static_cast<char>(session.options.newMoonSymbol)) return DayMarkKind::NewMoon;
    if (mark == static_cast<char>(session.options.peakDaySymbol)) return DayMarkKind::PeakDay;
    return DayMarkKind::None;
}

}  // namespace

DayRecord recordOfComputedDay(const SessionState& session) {
    DayRecord r;
    r.year = static_cast<int>(session.loop.currentYear);
    r.month = static_cast<int>(session.loop.currentMonth);
    r.day = static_cast<int>(session.loop.dayOfMonth);
    r.weekday = static_cast<int>(session.loop.weekday);
    r.dstInEffect = session.day.dstInEffect != 0;
    r.dstChangeDay = session.day.dayMark == "*";
    r.utcOffsetMinutes =
        -static_cast<int>(std::lround(static_cast<double>(session.location.timeZone - session.day.dstInEffect) * 60));

    r.sunrise = minutesOfSunText(session.day.sunriseText, session.day.sunriseSuffix);
    r.sunset = minutesOfSunText(session.day.sunsetText, session.day.sunsetSuffix);
    r.moonrise = minutesOfSuffixedText(session.day.moonriseText);
    r.moonUpperTransit = minutesOfSuffixedText(session.day.moonUpText);
    r.moonLowerTransit = minutesOfSuffixedText(session.day.moonDownText);
    r.moonset = moonsetMinutes(session, session.loop.dayNumber - 1);

    // The placements in the order the tables file them, so that a slot two
    // periods fall into holds the one the table shows.
    const SolunarPeriodTimes p = solunarPeriodTimes(session);
    const float dst = session.day.dstInEffect;
    placePeriod(r.periods, PeriodSlot::MajorAm, PeriodSlot::MajorPm,
                solunarPeriodPlacement(p.upperTransit, p.lowerTransit, dst), majorHalfMinutes);
    placePeriod(r.periods, PeriodSlot::MajorAm, PeriodSlot::MajorPm,
                solunarPeriodPlacement(p.lowerTransit, p.upperTransit, dst), majorHalfMinutes);
    placePeriod(r.periods, PeriodSlot::MinorAm, PeriodSlot::MinorPm,
                solunarPeriodPlacement(p.minusQuarter, p.plusQuarter, dst), minorHalfMinutes);
    placePeriod(r.periods, PeriodSlot::MinorAm, PeriodSlot::MinorPm,
                solunarPeriodPlacement(p.plusQuarter, p.minusQuarter, dst), minorHalfMinutes);

    r.mark = markKindOf(session);
    r.illuminatedFraction = illuminatedFraction(r.year, r.month, r.day);
    r.phaseName = moonPhaseName(r.year, r.month, r.day);
    return r;
}

std::vector<DayRecord> computeDayRecords(SessionState& session, int year, int month, int day, int dayCount,
                                         const DayProgress& progress) {
    std::vector<DayRecord> records;
    records.reserve(static_cast<std::size_t>(dayCount > 0 ? dayCount : 0));
    clearCarriedDayResults(session);
    startDaysAt(session, year, month, day);
    for (int done = 1; done <= dayCount; ++done) {
        computeDay(session);
        records.push_back(recordOfComputedDay(session));
        if (progress) progress(done, dayCount);
        moveToNextDay(session);
    }
    return records;
}
