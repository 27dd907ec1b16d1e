#include "report/day_loop.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "astro/calendar.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"

namespace {

std::string days(int from, int to) {
    std::string text;
    for (int d = from; d <= to; ++d) text.append(d == from ? "" : " ").append(std::to_string(d));
    return text;
}

struct LoopCase {
    const char* name;
    CalendarDate today;
    RunChoice choice;
    std::string tables;
};

TEST(DayLoopTest, TablesOfPrinterRunsFollowTheMonthsAndBlocks) {
    const RunChoice presetWeekly{ReportPeriod::Weekly, OutputDevice::Printer, false, testbed::Place::Preset};
    const RunChoice stateWeekly{ReportPeriod::Weekly, OutputDevice::Printer, false, testbed::Place::Ohio};
    const RunChoice presetMonthly{ReportPeriod::Monthly, OutputDevice::Printer, false, testbed::Place::Preset};
    const LoopCase cases[] = {
        // The month's last day inside the table: separator, then the run ends.
        {"state from 30 October", {10, 30, 1993}, stateWeekly, "1993 Oct: 30 31 Nov 1 2 3 4 5 FF"},
        // Blocks run on into the next month iteration; the 4th table starts a page.
        {"preset from 26 October",
         {10, 26, 1993},
         presetWeekly,
         "1993 Oct: 26 27 28 29 30 31 Nov 1 / 1993 Nov: " + days(2, 8) + " / 1993 Nov: " + days(9, 15) +
             " FF / 1993 Nov: " + days(16, 22) + " / 1993 Nov: " + days(23, 29) +
             " / 1993 Nov: 30 Dec 1 2 3 4 5 6 FF"},
        // The month ends with the table: no separator, the next table starts on the 1st.
        {"preset from 25 October",
         {10, 25, 1993},
         presetWeekly,
         "1993 Oct: " + days(25, 31) + " / 1993 Nov: " + days(1, 7) + " / 1993 Nov: " + days(8, 14) +
             " FF / 1993 Nov: " + days(15, 21) + " / 1993 Nov: " + days(22, 28) + " / 1993 Nov: 29 30 Dec 1 2 3 4 5 FF"},
        // Five tables: a form feed before the fourth only, and the closing one.
        {"state from 1 July",
         {7, 1, 1993},
         stateWeekly,
         "1993 Jul: " + days(1, 7) + " / 1993 Jul: " + days(8, 14) + " / 1993 Jul: " + days(15, 21) +
             " FF / 1993 Jul: " + days(22, 28) + " / 1993 Jul: 29 30 31 Aug 1 2 3 4 FF"},
        // The year changes inside a week.
        {"state from 28 December", {12, 28, 1993}, stateWeekly, "1993 Dec: 28 29 30 31 Jan 1 2 3 FF"},
        // One month advance between the two tables, each table on its own page.
        {"monthly preset from December",
         {12, 15, 1993},
         presetMonthly,
         "1993 Dec: " + days(1, 31) + " FF / 1994 Jan: " + days(1, 31) + " FF"},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform t;
        t.date.date = c.today;
        SessionState s;
        t.keyboard.type("Y");
        setUpRun(s, t.platform, c.choice);
        runToMenu(s, t.platform);
        EXPECT_EQ(printedTables(t.printer.bytes()), c.tables);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
    }
}

TEST(DayLoopTest, PageCounterAfterFiveWeeklyTables) {
    TestPlatform t;
    t.date.date = {7, 1, 1993};
    SessionState s;
    t.keyboard.type("Y");
    setUpRun(s, t.platform, {ReportPeriod::Weekly, OutputDevice::Printer, false, testbed::Place::Ohio});
    runToMenu(s, t.platform);
    EXPECT_EQ(s.loop.tablesOnPage, 2);  // reset before the 4th, then the 4th and 5th
}

TEST(DayLoopTest, DailyRunComputesOneDayAndWaitsForOneKey) {
    WatchedPlatform w;
    SessionState s;
    w.test.keyboard.type("x");
    setUpRun(s, w.platform, {ReportPeriod::Daily, OutputDevice::Screen, false, testbed::Place::Preset});
    runToMenu(s, w.platform);
    EXPECT_EQ(s.loop.dayNumber, computeDayNumber(7, 1993, 4) + 1);
    EXPECT_EQ(w.keyboard.screens.size(), 1u);
    EXPECT_EQ(w.tone.tones, (std::vector<std::pair<int, int>>{{400, 1}, {600, 1}, {800, 1}}));
    EXPECT_EQ(w.test.printer.sends(), 0);
}

TEST(DayLoopTest, EveryWeeklyScreenTableIsFollowedByThePrompt) {
    // Ohio from 30 October: one table, and its prompt before the menu.
    for (const char key : {'C', 'M'}) {
        SCOPED_TRACE(key);
        WatchedPlatform w;
        w.test.date.date = {10, 30, 1993};
        SessionState s;
        w.test.keyboard.press(key);
        setUpRun(s, w.platform, {ReportPeriod::Weekly, OutputDevice::Screen, false, testbed::Place::Ohio});
        runToMenu(s, w.platform);
        ASSERT_EQ(w.keyboard.screens.size(), 1u);
        EXPECT_EQ(textAt(w.keyboard.screens[0], 23, 12, 42), "Press M to return to Menu or C to Continue");
    }
}

TEST(DayLoopTest, MonthlyScreenRunShowsElevenRowPagesAndTheNewYear) {
    // December and January: pages of 11, 11 and 9 rows each, every page
    // and every table ended by the prompt.
    WatchedPlatform w;
    w.test.date.date = {12, 15, 1993};
    SessionState s;
    w.test.keyboard.type("cCcCcC");
    setUpRun(s, w.platform, {ReportPeriod::Monthly, OutputDevice::Screen, false, testbed::Place::Preset});
    runToMenu(s, w.platform);
    const auto& screens = w.keyboard.screens;
    ASSERT_EQ(screens.size(), 6u);
    const int firstDays[] = {1, 12, 23, 1, 12, 23};
    for (std::size_t page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        const TextScreen& screen = screens[page];
        EXPECT_EQ(textAt(screen, 6, 2, 5), page < 3 ? " 1993" : " 1994");
        EXPECT_EQ(textAt(screen, 7, 3, 3), page < 3 ? "Dec" : "Jan");
        EXPECT_EQ(std::stoi(textAt(screen, 9, 2, 3)), firstDays[page]);
        const int lastRow = page % 3 == 2 ? 17 : 19;  // 9 or 11 rows from row 9
        EXPECT_EQ(std::stoi(textAt(screen, lastRow, 2, 3)), page % 3 == 2 ? 31 : firstDays[page] + 10);
        EXPECT_EQ(textAt(screen, lastRow + 1, 1, 1), std::string(1, cp437::doubleHorizontal));
        EXPECT_EQ(textAt(screen, lastRow + 2, 1, 27), " Major=2 hours/Minor=1 hour");
        EXPECT_EQ(textAt(screen, 23, 12, 42), "Press M to return to Menu or C to Continue");
    }
}

TEST(DayLoopTest, FirstTipOfARunFollowsItsStartDate) {
    struct TipCase {
        CalendarDate today;
        std::vector<int> weeks;  // of the tips printed, in order
    };
    const TipCase cases[] = {
        {{1, 1, 1993}, {1, 2, 3, 4, 5}},
        {{1, 6, 1993}, {1, 2, 3, 4}},
        {{1, 7, 1993}, {2, 3, 4, 5}},
        {{2, 1, 1993}, {5, 6, 7, 8}},
        {{12, 1, 1993}, {48, 49, 50, 51, 52}},
        {{12, 28, 1993}, {52}},  // a state run: one table
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.month << "/" << c.today.day);
        TestPlatform t;
        t.date.date = c.today;
        t.directory.writeFile("GENERIC.TIP", numberedTipFile());
        SessionState s;
        t.keyboard.type("Y");
        setUpRun(s, t.platform, {ReportPeriod::Weekly, OutputDevice::Printer, true, testbed::Place::Ohio});
        runToMenu(s, t.platform);
        std::vector<int> weeks;
        const std::string tip = " Tip: Week ";
        const std::string& bytes = t.printer.bytes();
        for (auto at = bytes.find(tip); at != std::string::npos; at = bytes.find(tip, at + 1))
            weeks.push_back(std::stoi(bytes.substr(at + tip.size(), 2)));
        EXPECT_EQ(weeks, c.weeks);
    }
}

TEST(DayLoopTest, TipWeekFiftyTwoIsFollowedByWeekOne) {
    TestPlatform t;
    t.date.date = {12, 28, 1993};
    t.directory.writeFile("GENERIC.TIP", numberedTipFile());
    SessionState s;
    t.keyboard.type("Y");
    setUpRun(s, t.platform, {ReportPeriod::Weekly, OutputDevice::Printer, true, testbed::Place::Preset});
    runToMenu(s, t.platform);
    const std::string& bytes = t.printer.bytes();
    const auto first = bytes.find(" Tip: Week 52:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(bytes.find(" Tip: Week 1:", first), std::string::npos);
}

}  // namespace
