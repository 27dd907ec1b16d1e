// The texts for people on either clock, and the calendar words of the
// locale's data.

#include <gtest/gtest.h>

#include "platform/reader_clock.h"
#include "platform/reader_language.h"
#include "report/glance_texts.h"
#include "report/reader_words.h"

namespace {

// Runs the test on one clock and puts the twelve-hour clock back after it.
class OnClock {
public:
    explicit OnClock(ClockHours hours) { chooseReaderClock(hours); }
    ~OnClock() { chooseReaderClock(ClockHours::twelve); }
};

struct ClockCase {
    int minutes;
    const char* twelve;
    const char* twentyFour;
};

TEST(ReaderWordsTest, TimesForPeopleFollowTheChosenClock) {
    const ClockCase cases[] = {
        {0, "12:00 a.m.", "00:00"},  {5, "12:05 a.m.", "00:05"},  {326, "5:26 a.m.", "05:26"},
        {720, "12:00 p.m.", "12:00"}, {1184, "7:44 p.m.", "19:44"}, {1439, "11:59 p.m.", "23:59"},
        // A time of the day after or before, as the day's own clock shows it.
        {1440 + 75, "1:15 a.m.", "01:15"}, {-30, "11:30 p.m.", "23:30"},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(clockWords(c.minutes), c.twelve);
        const OnClock clock(ClockHours::twentyFour);
        EXPECT_EQ(clockWords(c.minutes), c.twentyFour);
        EXPECT_EQ(shortClock(c.minutes), c.twentyFour);
    }
}

TEST(ReaderWordsTest, PeriodSpansAndHourLabelsFollowTheChosenClock) {
    PeriodEvent morning;
    morning.start.minutes = 355;
    morning.end.minutes = 475;
    PeriodEvent acrossNoon;
    acrossNoon.start.minutes = 670;
    acrossNoon.end.minutes = 790;
    EXPECT_EQ(spanWords(morning), "5:55-7:55 a.m.");
    EXPECT_EQ(spanWords(acrossNoon), "11:10 a.m.-1:10 p.m.");
    EXPECT_EQ(hourLabel(0), "12a");
    EXPECT_EQ(hourLabel(15), "3p");
    EXPECT_EQ(hourLabel(24), "12a");
    const OnClock clock(ClockHours::twentyFour);
    EXPECT_EQ(spanWords(morning), "05:55-07:55");
    EXPECT_EQ(spanWords(acrossNoon), "11:10-13:10");
    EXPECT_EQ(hourLabel(0), "00");
    EXPECT_EQ(hourLabel(15), "15");
    EXPECT_EQ(hourLabel(24), "24");
}

TEST(ReaderWordsTest, MonthAndWeekdayNamesComeFromTheLanguagesLocaleData) {
    EXPECT_EQ(readerMonthName(7), "July");
    EXPECT_EQ(readerWeekdayName(2), "Mon");
    EXPECT_EQ(readerMonthName(0), "");
    EXPECT_EQ(readerWeekdayName(8), "");
    {
        const LanguageOnThisThread german("de");
        EXPECT_EQ(readerMonthName(3), "M\u00e4rz");
        EXPECT_EQ(readerWeekdayName(1), "So.");
    }
    const LanguageOnThisThread norwegian("nb");
    EXPECT_EQ(readerMonthName(7), "juli");
    EXPECT_EQ(readerWeekdayName(7), "l\u00f8r.");
}

TEST(ReaderWordsTest, PlaceholdersAreFilledWhereverTheTranslationPutsThem) {
    EXPECT_EQ(filledIn("{1}: the {2}", {"Duluth", "best days"}), "Duluth: the best days");
    EXPECT_EQ(filledIn("{2} ({1})", {"a", "b"}), "b (a)");
    // A placeholder without its value, and braces that are none, stay as written.
    EXPECT_EQ(filledIn("{3} {x} {1", {"a"}), "{3} {x} {1");
    EXPECT_EQ(filledIn("{{1}} {10} {1}{1}{", {"a"}), "{a} {10} aa{");
    EXPECT_EQ(filledIn("", {"a"}), "");
    EXPECT_EQ(filledIn("{1}", {"{2}", "b"}), "{2}");  // a value is never filled in again
    EXPECT_EQ(countedWords("{1} minute", "{1} minutes", 1), "1 minute");
    EXPECT_EQ(countedWords("{1} minute", "{1} minutes", 28), "28 minutes");
}

}  // namespace
