#include "astro/fixed/fixed_formula_periods.h"

#include <array>
#include <cmath>

#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "astro/fixed/solunar.h"
#include "session/session.h"

namespace {

constexpr double hoursPerDay = 24;
constexpr int minutesPerHour = 60;
constexpr int majorHalfMinutes = 60;
constexpr int minorHalfMinutes = 30;

// The daylight-saving hour of the day `daysAfter` days after the session's
// (-1 .. 1), by the same rule as the day's own.
float dstHourOn(const SessionState& session, int daysAfter) {
    if (daysAfter == 0) return session.day.dstInEffect;
    if (session.location.dstObserved == 0) return 0;
    const CalendarDate today{static_cast<int>(session.loop.currentMonth), static_cast<int>(session.loop.dayOfMonth),
                             static_cast<int>(session.loop.currentYear)};
    const CalendarDate date = dateAfter(today, daysAfter);
    const int weekday = (static_cast<int>(session.loop.weekday) - 1 + daysAfter + 7) % 7 + 1;
    return withinDaylightSaving(date.year, date.month, date.day, weekday) ? 1 : 0;
}

// Minutes of a clock value in hours as the tables truncate them.
int truncatedMinutes(double hours) {
    const double whole = std::floor(hours);
    return static_cast<int>(whole) * minutesPerHour + static_cast<int>(std::floor((hours - whole) * minutesPerHour));
}

}  // namespace

DayPeriods fixedFormulaPeriods(const SessionState& session, float dayNumber) {
    const float today = dayNumber;
    const std::array<float, 3> dst = {dstHourOn(session, -1), dstHourOn(session, 0), dstHourOn(session, 1)};
    const auto utcOffsetMinutes = [&](float dstHour) {
        return -static_cast<int>(std::lround(static_cast<double>(session.location.timeZone - dstHour) * minutesPerHour));
    };
    DayPeriods periods;
    for (int formulaDay = -1; formulaDay <= 1; ++formulaDay) {
        const SolunarPeriodTimes times =
            formulaDay == 0 ? solunarPeriodTimes(session)
                            : solunarPeriodTimesOf(session, formulaDayOf(today + static_cast<float>(formulaDay)));
        const std::array<float, 4> centres = {times.upperTransit, times.lowerTransit, times.minusQuarter,
                                              times.plusQuarter};
        for (std::size_t kind = 0; kind < centres.size(); ++kind) {
            if (!times.fromThisDay[kind]) continue;
            // Standard hours from today's midnight, then the clock of the
            // date the centre falls on in standard time.
            const double standard = static_cast<double>(centres[kind]) + hoursPerDay * formulaDay;
            const int standardDay = static_cast<int>(std::floor(standard / hoursPerDay));
            if (standardDay < -1 || standardDay > 1) continue;
            const float dstHour = dst[static_cast<std::size_t>(standardDay + 1)];
            const double clock = standard + static_cast<double>(dstHour);
            if (clock < 0 || clock >= hoursPerDay) continue;
            const bool major = kind < 2;
            const int centre = truncatedMinutes(clock);
            const int half = major ? majorHalfMinutes : minorHalfMinutes;
            const int offset = utcOffsetMinutes(dstHour);
            periods.add(PeriodEvent{major, {centre - half, offset}, {centre, offset}, {centre + half, offset}, {}});
        }
    }
    return periods;
}
