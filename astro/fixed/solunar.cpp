// astro/fixed/solunar.cpp: the solar-lunar offset and the four solunar periods.
#include "astro/fixed/solunar.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "session/session.h"
#include "astro/angles.h"
#include "astro/clock_text.h"
#include "astro/day_texts.h"
#include "astro/fixed/ephemeris.h"
#include "astro/fixed/kept_by_day.h"
#include "astro/fixed/fixed_formula_position.h"

namespace {

// Single constants used in double arithmetic.
constexpr double offsetPhase = 0.2f;
constexpr double offsetSwing = 0.23f;
constexpr double hoursPerDegreeOfLongitude = 0.06667f;
constexpr double siderealRateDegreesPerHour = 15.0411f;
constexpr double twinShiftBack = 12.4f;

// The target angle `behind` degrees behind the moon's right ascension, 0..360.
float targetAngle(float moonRa, float behind) {
    float a = moonRa - behind;
    if (moonRa < behind) a = a + 360;
    return a;
}

}  // namespace

double solunarOffsetHoursOf(double moonLongitude, double sunLongitude) {
    return 1.25 + offsetSwing * std::cos(2 * (moonLongitude - sunLongitude) + offsetPhase);
}

double solunarOffsetHoursOn(float dayNumber) {
    const DailyElements e = computeDailyElements(dayNumber);
    return solunarOffsetHoursOf(e.moonLongitude, e.sunLongitude);
}

void computeSolunarOffset(SessionState& session) {
    session.loop.solunarOffsetHours = solunarOffsetHoursOf(session.day.moonLongitude, session.day.sunLongitude);
}

SolunarPeriodTimes solunarPeriodTimes(const SessionState& session) {
    return solunarPeriodTimesOf(session, {session.day.moonRaToday, session.day.moonRaNext, session.day.siderealToday,
                                          session.loop.solunarOffsetHours});
}

FormulaDay formulaDayOf(float dayNumber) {
    // The periods of a day read the days on either side, so each day is
    // asked for by the day before it and by the day after it: the last few
    // are kept, per thread.
    thread_local KeptByDay<FormulaDay, 4> kept;
    return kept.of(dayNumber, [](float day) {
        const DailyElements today = computeDailyElements(day);
        const DailyElements next = computeDailyElements(day + 1);
        return FormulaDay{today.moonRaDegrees, next.moonRaDegrees, static_cast<float>(today.siderealDegrees),
                          solunarOffsetHoursOf(today.moonLongitude, today.sunLongitude)};
    });
}

SolunarPeriodTimes solunarPeriodTimesOf(const SessionState& session, const FormulaDay& day) {
    // The longitude's distance from the zone meridian, in hours.
    const float fromMeridian = fixedFormulaLongitude(session) - 15 * session.location.timeZone;
    const double k = hoursPerDegreeOfLongitude * static_cast<double>(fromMeridian);
    // The moon's hour angle grows more slowly than the sidereal angle, by the
    // moon's own daily motion in right ascension.
    const float dailyMotion = angleDifference(day.moonRaNext, day.moonRaToday);
    const double w = siderealRateDegreesPerHour - static_cast<double>(dailyMotion) / 24;
    // A clock across the date line from its place (Kiritimati: 14 hours
    // ahead at 157 degrees west) has its meridian a whole turn away, and k a
    // whole day: the period of the clock's day is then the one a lunar day
    // (a turn of the moon's hour angle) nearer. Every state and the preset
    // place lie well within half a turn of their meridian.
    const double lunarDaysAway = fromMeridian > 180 ? 1 : (fromMeridian < -180 ? -1 : 0);
    SolunarPeriodTimes times;
    std::size_t kind = 0;
    const auto periodTime = [&](float target) {
        const double hoursAfterMidnight = angleDifference(target, day.siderealToday) / w;
        times.fromThisDay[kind++] = hoursAfterMidnight < 24;
        const double time = hoursAfterMidnight - day.offsetHours + k;
        if (lunarDaysAway == 0) return static_cast<float>(time);
        return static_cast<float>(time - lunarDaysAway * 360 / w);
    };
    times.upperTransit = periodTime(day.moonRaToday);
    times.lowerTransit = periodTime(targetAngle(day.moonRaToday, 180));
    times.minusQuarter = periodTime(targetAngle(day.moonRaToday, 90));
    times.plusQuarter = periodTime(targetAngle(day.moonRaToday, 270));
    return times;
}

PeriodPlacement solunarPeriodPlacement(float time, float twinTime, float dstInEffect) {
    const double t = time + static_cast<double>(dstInEffect);
    if (t >= 0 && t <= 24) return {t >= 12, t};
    const double s = twinTime + static_cast<double>(dstInEffect);
    double u = s + 12.5;
    if (u <= 24) return {u >= 12, u};
    u = s - twinShiftBack;
    if (u >= 0) return {u >= 12, u};
    // The twin's own placement fills the other half of the day.
    return {!(s >= 12), std::nullopt};
}

std::optional<int> placedCentre(const PeriodPlacement& placement) {
    return placement.hours ? plainClockMinutes(*placement.hours) : std::nullopt;
}

void placeSolunarPeriod(float time, float twinTime, float dstInEffect, std::string& amSlot, std::string& pmSlot) {
    const PeriodPlacement placement = solunarPeriodPlacement(time, twinTime, dstInEffect);
    writePeriodText(placedCentre(placement), placement.afternoon ? pmSlot : amSlot);
}

namespace {

// Files the centre of a period at `time` into the A.M. or the P.M. slot of
// its kind, as its placement names.
void placeCentre(std::array<std::optional<int>, 4>& centres, PeriodSlot am, PeriodSlot pm, float time, float twinTime,
                 float dstInEffect) {
    const PeriodPlacement placement = solunarPeriodPlacement(time, twinTime, dstInEffect);
    centres[static_cast<std::size_t>(placement.afternoon ? pm : am)] = placedCentre(placement);
}

}  // namespace

void computeSolunarPeriods(SessionState& session) {
    const SolunarPeriodTimes p = solunarPeriodTimes(session);
    const float dst = session.day.dstInEffect;
    std::array<std::optional<int>, 4>& centres = session.day.result.periodCentres;
    placeCentre(centres, PeriodSlot::MajorAm, PeriodSlot::MajorPm, p.upperTransit, p.lowerTransit, dst);
    placeCentre(centres, PeriodSlot::MajorAm, PeriodSlot::MajorPm, p.lowerTransit, p.upperTransit, dst);
    placeCentre(centres, PeriodSlot::MinorAm, PeriodSlot::MinorPm, p.minusQuarter, p.plusQuarter, dst);
    placeCentre(centres, PeriodSlot::MinorAm, PeriodSlot::MinorPm, p.plusQuarter, p.minusQuarter, dst);
    writePeriodTexts(session.day);
}
