// astro/daylight_saving.cpp: the daylight-saving rule.
#include "astro/daylight_saving.h"

#include <string>

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/zone_clock.h"

namespace {

// The first year of the change days of today's law.
constexpr int firstYearOfMarchToNovember = 2007;

// Indiana has observed daylight saving time since this year.
constexpr int firstYearInIndiana = 2006;

// A change day: the n-th Sunday of a month (n = -1 for the last one).
struct ChangeDay {
    int month;
    int sunday;
};

// The change days of one year's daylight-saving period.
struct DaylightSavingPeriod {
    ChangeDay begins;
    ChangeDay ends;  // the first day that is no longer shifted
};

// Today's law from 2007; the first Sunday of April to the last of October before.
DaylightSavingPeriod periodOf(int year) {
    if (year >= firstYearOfMarchToNovember) return {{3, 2}, {11, 1}};
    return {{4, 1}, {10, -1}};
}

// The day of the month of the change day in a month whose day `day` falls on
// `weekday`.
int dayOfMonthOf(ChangeDay change, int day, int weekday, int monthLength) {
    // The first Sunday of the month falls on 1..7.
    const int firstSunday = (day - (weekday - 1) + 6) % 7 + 1;
    if (change.sunday > 0) return firstSunday + 7 * (change.sunday - 1);
    int last = firstSunday;
    while (last + 7 <= monthLength) last += 7;
    return last;
}

// Negative before the change day of its year, 0 on it, positive after it.
int compareWithChangeDay(ChangeDay change, int year, int month, int day, int weekday) {
    if (month != change.month) return month - change.month;
    return day - dayOfMonthOf(change, day, weekday, monthLengthOf(month, year));
}

// Postal codes compare without regard to letter case.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool codeIs(std::string_view code, std::string_view wanted) {
    if (code.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (upper(code[i]) != wanted[i]) return false;
    return true;
}

}  // namespace

bool observesDaylightSaving(std::string_view code, int year) {
    if (codeIs(code, "HI") || codeIs(code, "AZ")) return false;
    if (codeIs(code, "IN")) return year >= firstYearInIndiana;
    return true;
}

bool withinDaylightSaving(int year, int month, int day, int weekday) {
    const DaylightSavingPeriod period = periodOf(year);
    return compareWithChangeDay(period.begins, year, month, day, weekday) >= 0 &&
           compareWithChangeDay(period.ends, year, month, day, weekday) < 0;
}

bool isDaylightSavingChangeDay(int year, int month, int day, int weekday) {
    const DaylightSavingPeriod period = periodOf(year);
    return compareWithChangeDay(period.begins, year, month, day, weekday) == 0 ||
           compareWithChangeDay(period.ends, year, month, day, weekday) == 0;
}

DaylightSavingDays daylightSavingDaysOf(int year) {
    const DaylightSavingPeriod period = periodOf(year);
    const auto dayOf = [year](ChangeDay change) {
        const int weekdayOfFirst = weekdayOf(computeDayNumber(change.month, year, 1));
        return dayOfMonthOf(change, 1, weekdayOfFirst, monthLengthOf(change.month, year));
    };
    return {period.begins.month, dayOf(period.begins), period.ends.month, dayOf(period.ends)};
}

void applyDaylightSavingRule(SessionState& session) {
    // The mark of yesterday's change day is cleared everywhere, also where
    // daylight saving is not observed (a "*" carried from an earlier run at
    // another place would otherwise stay on every row).
    if (session.day.result.mark == DayMarkKind::ChangeDay) {
        session.day.result.mark = DayMarkKind::None;
        session.day.dayMark.assign(1, ' ');
    }
    // A place with a time-zone database zone follows the zone's own clock.
    if (session.ownPlace && !session.ownPlace->zoneClock.empty()) {
        applyZoneClock(session);
        return;
    }
    if (session.location.dstObserved == 0) {
        session.day.dstInEffect = 0;
        return;
    }
    const int year = static_cast<int>(session.loop.currentYear);
    const int month = static_cast<int>(session.loop.currentMonth);
    const int day = static_cast<int>(session.loop.dayOfMonth);
    const int weekday = static_cast<int>(session.loop.weekday);
    // Decided by the date alone, so that a run's first day does not depend on
    // what an earlier run left.
    session.day.dstInEffect = withinDaylightSaving(year, month, day, weekday) ? 1 : 0;
    if (isDaylightSavingChangeDay(year, month, day, weekday)) markChangeDay(session.day);
}
