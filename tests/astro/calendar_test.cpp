#include "astro/calendar.h"

#include <chrono>

#include <gtest/gtest.h>

#include "session/session.h"

namespace {

struct DayCase {
    int year, month, day;
    float dayNumber;
    int weekday;  // 1 = Sunday
};

constexpr DayCase dayCases[] = {
    {1900, 3, 1, 73049, 5},     // first day that no century correction touches
    {1980, 1, 1, 102209, 3},    // the anchor value, January branch
    {1990, 1, 1, 105862, 2},
    {1993, 7, 4, 107142, 1},    // the day of the ephemeris cases
    {1999, 12, 31, 109513, 6},  // December, the last month term
    {2000, 2, 29, 109573, 3},   // leap day of a century year; the February term is 459
    {2000, 3, 1, 109574, 4},    // March, a multiple of five months (30.6 x 5 = 153)
    {2024, 1, 1, 118280, 2},
    {2100, 2, 25, 146094, 5},   // last day of the even run ...
    {2100, 2, 26, 146094, 5},   // ... and the repeat the upper correction makes
    {2100, 3, 1, 146098, 2},
    {1900, 1, 1, 72988, 7},     // both lower corrections
};

}  // namespace

TEST(CalendarTest, WorkedDayNumbersAndWeekdays) {
    for (const DayCase& c : dayCases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        const float n = computeDayNumber(c.month, c.year, c.day);
        EXPECT_EQ(n, c.dayNumber);
        EXPECT_EQ(weekdayOf(n), c.weekday);
    }
}

TEST(CalendarTest, EveryMonthTermAndConsecutiveDays) {
    // The first of each month of 1993 follows the last day of the month before,
    // so every month term and every month length is checked against the next.
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const float first = computeDayNumber(month, 1993, 1);
        const float next = month == 12 ? computeDayNumber(13, 1994, 1) : computeDayNumber(month + 1, 1993, 1);
        EXPECT_EQ(next - first, static_cast<float>(monthLengthOf(month, 1993)));
    }
}

TEST(CalendarTest, MonthThirteenIsJanuaryOfTheYearPassed) {
    EXPECT_EQ(computeDayNumber(13, 1994, 1), 107323);
    EXPECT_EQ(computeDayNumber(1, 1994, 1), 107323);
}

TEST(CalendarTest, MonthLengths) {
    struct Case {
        int month, year, days;
    };
    const Case cases[] = {
        {2, 1900, 28}, {2, 2100, 28},  // centuries not divisible by 400
        {2, 1996, 29}, {2, 2000, 29}, {2, 1993, 28},
        {4, 1993, 30}, {6, 1993, 30}, {9, 1993, 30}, {11, 1993, 30},
        {1, 1993, 31}, {7, 1993, 31}, {8, 1993, 31}, {12, 1993, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month);
        EXPECT_EQ(monthLengthOf(c.month, c.year), c.days);
    }
}

TEST(CalendarTest, WeekdayOfAMultipleOfSevenIsSunday) {
    EXPECT_EQ(weekdayOf(102207), 1);
    EXPECT_EQ(weekdayOf(102213), 7);
}

TEST(CalendarTest, NamesFromTheTables) {
    EXPECT_EQ(monthName(1), "Jan");
    EXPECT_EQ(monthName(7), "Jul");
    EXPECT_EQ(monthName(12), "Dec");
    EXPECT_EQ(weekdayName(1), "Sun");
    EXPECT_EQ(weekdayName(7), "Sat");
}

TEST(CalendarTest, AdvanceMonthWrapsAfterDecember) {
    SessionState s;
    s.loop.currentMonth = 12;
    s.loop.currentYear = 1993;
    s.dates.startDay = 26;
    advanceMonth(s);
    EXPECT_EQ(s.loop.currentMonth, 1);
    EXPECT_EQ(s.loop.currentYear, 1994);
    EXPECT_EQ(s.dates.startDay, 1);

    s.dates.startDay = 9;
    advanceMonth(s);
    EXPECT_EQ(s.loop.currentMonth, 2);
    EXPECT_EQ(s.loop.currentYear, 1994);
    EXPECT_EQ(s.dates.startDay, 1);
}

// Every day of 1899 to 2101 against the civil calendar's own count: inside
// the range the day number is exact, and the range holds every day the day
// numbers count exactly from 1 March 1900 on.
TEST(CalendarTest, DayNumberRangeHoldsExactlyTheDaysCountedRight) {
    using namespace std::chrono;
    const sys_days anchor = year{1980} / January / 1;
    for (sys_days date = year{1899} / January / 1; date <= sys_days{year{2101} / December / 31}; date += days{1}) {
        const year_month_day ymd{date};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const float truth = static_cast<float>(102209 + (date - anchor).count());
        const bool inRange = dateInDayNumberRange(y, m, d);
        if (inRange) {
            EXPECT_EQ(computeDayNumber(m, y, d), truth) << y << '-' << m << '-' << d;
        }
        const bool betweenTheEnds = date >= sys_days{year{1900} / March / 1} && date <= sys_days{year{2100} / February / 25};
        EXPECT_EQ(inRange, betweenTheEnds) << y << '-' << m << '-' << d;
    }
    EXPECT_NE(computeDayNumber(2, 2100, 26), static_cast<float>(102209 + (sys_days{year{2100} / February / 26} - anchor).count()))
        << "the first day outside the range is counted right after all: widen the range";
}

TEST(CalendarTest, DayNumberRangeRefusesWhatIsNoDate) {
    const struct {
        int year, month, day;
    } refused[] = {{2000, 2, 30}, {1999, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 1, 0}, {999, 12, 31}, {10000, 1, 1}, {-2000, 1, 1}};
    for (const auto& c : refused) EXPECT_FALSE(dateInDayNumberRange(c.year, c.month, c.day)) << c.year << '-' << c.month << '-' << c.day;
    EXPECT_TRUE(dateInDayNumberRange(2000, 2, 29));
}
