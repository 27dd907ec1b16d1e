/*
 * Turns a calendar date into a span of Universal Time and reads instants back as minutes on the
 * local clock. The constructor picks one of two paths: an own place hands both jobs to its
 * DayClock, while other places get a span between two midnights and one offset for the whole day.
 * Whether ownClock_ is set then decides how reading works.
 */
#include "astro/sky/local_day_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "session/session.h"

namespace {

using sky::minutesPerDay;
// Half a minute, days: an instant this much later, truncated, is the
// instant rounded to the minute.
constexpr double halfMinuteDays = 0.5 / minutesPerDay;

// Local midnight that starts the date, read with `offsetMinutes`.
sky::Instant midnightOf(int year, int month, int day, int offsetMinutes) {
    // The offset is local minus UTC, so it is taken away: at -300 minutes, local midnight falls at
    // 05:00 UT.
    return sky::addDays(sky::instantFromCalendar(year, month, day, 0), -offsetMinutes / minutesPerDay);
}

}  // namespace

int clockOffsetMinutesOn(const SessionState& session, int year, int month, int day) {
    const bool inDaylightSaving = session.location.dstObserved != 0 &&
                                  withinDaylightSaving(year, month, day, weekdayOf(computeDayNumber(month, year, day)));
    // timeZone counts hours west of UTC, hence the minus sign: 5 gives -300, or -240 in daylight
    // saving. Rounding keeps fractional zones whole in minutes, 3.5 giving -210.
    return -static_cast<int>(std::lround(static_cast<double>(session.location.timeZone - (inDaylightSaving ? 1.0f : 0.0f)) * 60));
}

LocalDay::LocalDay(const SessionState& session, const DayResult& day) : utcOffsetMinutes_(day.utcOffsetMinutes) {
    if (session.ownPlace) {
        ownClock_ = DayClock::around(session, static_cast<double>(computeDayNumber(day.month, day.year, day.day)));
        window_ = ownClock_->localDay();
        return;
    }
    using namespace std::chrono;
    // Going through sys_days carries over month and year ends, 31 December becoming 1 January.
    const year_month_day next{sys_days{year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)},
                                                      std::chrono::day{static_cast<unsigned>(day.day)}}} +
                              days{1}};
    const int nextYear = static_cast<int>(next.year());
    const int nextMonth = static_cast<int>(static_cast<unsigned>(next.month()));
    const int nextDay = static_cast<int>(static_cast<unsigned>(next.day()));
    // The end uses the next date's offset: going from -300 to -240, the day runs from 05:00 to
    // 04:00 UT, 23 hours.
    window_ = {midnightOf(day.year, day.month, day.day, day.utcOffsetMinutes),
               midnightOf(nextYear, nextMonth, nextDay, clockOffsetMinutesOn(session, nextYear, nextMonth, nextDay))};
}

ClockMinute LocalDay::reading(sky::Instant at) const {
    // Rounded, but never past the day's last minute.
    const sky::Instant rounded = sky::addDays(at, halfMinuteDays);
    // At 23:59:40 rounding would cross into the next day, so the unrounded instant is kept and
    // truncates to 23:59.
    const sky::Instant kept = rounded.julianDayUt < window_.end.julianDayUt ? rounded : at;
    if (ownClock_) return ownClock_->reading(kept);
    const double last = std::floor(sky::daysBetween(window_.start, window_.end) * minutesPerDay) - 1;
    const double minutes = std::floor(sky::daysBetween(window_.start, kept) * minutesPerDay);
    return ClockMinute{static_cast<int>(std::clamp(minutes, 0.0, last)), utcOffsetMinutes_};
}

sky::Observer observerOf(const SessionState& session) {
    if (session.ownPlace) return {session.ownPlace->latitudeDegrees, session.ownPlace->longitudeDegrees};
    // Only this path flips the longitude's sign; an own place's is passed on unchanged.
    return {static_cast<double>(degreesMinutesToDegrees(session.location.latitude)),
            -static_cast<double>(degreesMinutesToDegrees(session.location.longitude))};
}
