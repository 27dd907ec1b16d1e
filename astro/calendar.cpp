// astro/calendar.cpp: day numbers, month lengths, weekdays and month names.
#include "astro/calendar.h"

#include <chrono>
#include <cmath>

#include "session/session.h"
#include "astro/run_tables.h"

namespace {

// The month factor, single: 30.6000003814697..., a little above 30.6, so that
// the products at multiples of five months come out whole (30.6 x 5 = 153).
constexpr float monthFactor = 30.6f;

// The January and February addend: the single value of 13 x the month factor
// (397.800018310546875), so that the February term stays above 459 however
// wide the sum is evaluated. The single nearest 397.8 lies below 397.8: with it,
// a sum kept in double would make 29 February 2000 one day short.
constexpr float januaryAddend = 13.0f * monthFactor;
static_assert(static_cast<double>(januaryAddend) == 397.800018310546875);

constexpr float daysPerYear = 365.25f;

}  // namespace

float computeDayNumber(int month, int year, int day) {
    const float m = static_cast<float>(month > 12 ? month - 12 : month);
    const float y = static_cast<float>(year);
    // January and February count as months 13 and 14 of the previous year;
    // every product and sum is rounded to single, as the month terms rely on.
    float n = 0;
    if (m <= 2)
        n = std::floor(monthFactor * m + januaryAddend) + std::floor(daysPerYear * y - daysPerYear);
    else
        n = std::floor(monthFactor * m + monthFactor) + std::floor(daysPerYear * y);
    n = n + static_cast<float>(day) - 621049.0f;
    // Century corrections: exact from 1 March 1900 to 25 February 2100, uneven outside.
    if (n > 146094) n = n - 1;
    if (n <= 73047) {
        n = n - 1;
        if (n <= 36522) n = n - 1;
    }
    return n;
}

bool dateInDayNumberRange(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > monthLengthOf(month, year)) return false;
    const auto dateKey = [](int y, int m, int d) { return (static_cast<long long>(y) * 100 + m) * 100 + d; };
    const long long key = dateKey(year, month, day);
    return key >= dateKey(1900, 3, 1) && key <= dateKey(2100, 2, 25);
}

int monthLengthOf(int month, int year) {
    switch (month) {
        case 4: case 6: case 9: case 11:
            return 30;
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        default:
            break;
    }
    const float y = static_cast<float>(year);
    const auto divisibleBy = [y](float k) { return std::floor(y / k) == y / k; };
    const bool leap = (divisibleBy(4) && !divisibleBy(100)) || divisibleBy(400);
    return leap ? 29 : 28;
}

int weekdayOf(float dayNumber) {
    return static_cast<int>(dayNumber - 7 * std::floor(dayNumber / 7)) + 1;
}

std::string monthName(int month) {
    return std::string(runTables::monthNames.substr(static_cast<std::size_t>(3 * month - 3), 3));
}

std::string weekdayName(int weekday) {
    return std::string(runTables::weekdayNames.substr(static_cast<std::size_t>(3 * weekday - 3), 3));
}

void advanceMonth(SessionState& session) {
    session.dates.startDay = 1;
    session.loop.currentMonth = session.loop.currentMonth + 1;
    if (session.loop.currentMonth > 12) {
        session.loop.currentMonth = session.loop.currentMonth - 12;
        session.loop.currentYear = session.loop.currentYear + 1;
    }
}

CalendarDate dateAfter(CalendarDate date, int days) {
    const std::chrono::sys_days from = std::chrono::year_month_day{
        std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
        std::chrono::day{static_cast<unsigned>(date.day)}};
    const std::chrono::year_month_day to{from + std::chrono::days{days}};
    return {static_cast<int>(static_cast<unsigned>(to.month())), static_cast<int>(static_cast<unsigned>(to.day())),
            static_cast<int>(to.year())};
}

// The last day of the month `months` - 1 months after the date's month.
CalendarDate lastDayOfMonthAfter(CalendarDate date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months - 1;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return {month, monthLengthOf(month, year), year};
}

