#include "astro/local_day_window.h"

#include <chrono>
#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "astro/zone_clock.h"
#include "session/session.h"

namespace {

constexpr double minutesPerDay = 1440;

// Local midnight that starts the date, read with `offsetMinutes`.
sky::Instant midnightOf(int year, int month, int day, int offsetMinutes) {
    return sky::addDays(sky::instantFromCalendar(year, month, day, 0), -offsetMinutes / minutesPerDay);
}

}  // namespace

int clockOffsetMinutesOn(const SessionState& session, int year, int month, int day) {
    const float dayNumber = computeDayNumber(month, year, day);
    if (session.ownPlace && !session.ownPlace->zoneClock.empty()) {
        const ClockPeriod& clock = clockAtLocalNoon(session.ownPlace->zoneClock, static_cast<double>(dayNumber));
        return -static_cast<int>(std::lround(static_cast<double>(clock.hoursBehind - clock.daylightHours) * 60));
    }
    const bool inDaylightSaving =
        session.location.dstObserved != 0 && withinDaylightSaving(year, month, day, weekdayOf(dayNumber));
    return -static_cast<int>(std::lround(static_cast<double>(session.location.timeZone - (inDaylightSaving ? 1.0f : 0.0f)) * 60));
}

sky::TimeWindow localDayWindow(const SessionState& session, const DayResult& day) {
    using namespace std::chrono;
    const year_month_day next{sys_days{year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)},
                                                      std::chrono::day{static_cast<unsigned>(day.day)}}} +
                              days{1}};
    const int nextYear = static_cast<int>(next.year());
    const int nextMonth = static_cast<int>(static_cast<unsigned>(next.month()));
    const int nextDay = static_cast<int>(static_cast<unsigned>(next.day()));
    return sky::TimeWindow{
        midnightOf(day.year, day.month, day.day, day.utcOffsetMinutes),
        midnightOf(nextYear, nextMonth, nextDay, clockOffsetMinutesOn(session, nextYear, nextMonth, nextDay))};
}

sky::Observer observerOf(const SessionState& session) {
    if (session.ownPlace) return {session.ownPlace->latitudeDegrees, session.ownPlace->longitudeDegrees};
    return {static_cast<double>(degreesMinutesToDegrees(session.location.latitude)),
            -static_cast<double>(degreesMinutesToDegrees(session.location.longitude))};
}
