// Runs that an earlier run, a tip file or the sun could spoil.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "session/session.h"
#include "platform/printer_codes.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"

namespace {

// What a run showed: the screen at every wait for a key, and every printer
// operation.
struct RunOutput {
    std::vector<std::string> screens;
    std::vector<std::string> printed;
};

// One run on devices of its own, with a session that may come from earlier
// runs; `prepare` plans keys, files and faults.
RunOutput run(SessionState& s, CalendarDate today, const RunChoice& choice,
              const std::function<void(TestPlatform&)>& prepare) {
    WatchedPlatform w;
    w.test.date.date = today;
    prepare(w.test);
    setUpRun(s, w.platform, choice);
    runToMenu(s, w.platform);
    RunOutput out;
    for (const TextScreen& screen : w.keyboard.screens) out.screens.push_back(screen.toText());
    out.printed = w.test.printer.operations();
    return out;
}

std::function<void(TestPlatform&)> keys(const std::string& typed) {
    return [typed](TestPlatform& t) { t.keyboard.type(typed); };
}

struct CleanStartCase {
    const char* name;
    CalendarDate firstDay;
    RunChoice first;
    std::function<void(TestPlatform&)> prepareFirst;
    CalendarDate secondDay;
    RunChoice second;
    std::string secondKeys;
};

// The second run prints what it prints right after start-up, whatever the
// first left behind.
TEST(MendsTest, EveryRunStartsClean) {
    const RunChoice dailyScreen{ReportPeriod::Daily, OutputDevice::Screen, false, testbed::Place::Preset};
    const RunChoice weeklyScreen{ReportPeriod::Weekly, OutputDevice::Screen, false, testbed::Place::Preset};
    const RunChoice weeklyPrinter{ReportPeriod::Weekly, OutputDevice::Printer, false, testbed::Place::Preset};
    const CleanStartCase cases[] = {
        // 4 July 1993 is a full-moon day: the weekly table's first row keeps
        // the full-moon mark instead of turning it into a peak day.
        {"full moon on the daily page", {7, 4, 1993}, dailyScreen, keys("x"), {7, 4, 1993}, weeklyScreen, "M"},
        // No moonrise on 11 July: the first moonrise of a table from 12 July
        // is "------", not the "12:01a" that follows a missing one.
        {"missing moonrise on the daily page", {7, 11, 1993}, dailyScreen, keys("x"), {7, 12, 1993}, weeklyScreen,
         "M"},
        // Q at the printer error on the separator row, after the month's last
        // day: the next run still changes month.
        {"printer run left after its month end",
         {10, 26, 1993},
         weeklyPrinter,
         [](TestPlatform& t) {
             t.keyboard.type("YQ");
             t.printer.failSend(20, printerFault);  // the "Nov" separator row
         },
         {10, 26, 1993},
         weeklyPrinter,
         "Y"},
        // The first tip of the change-day table is missing: the table is left
        // before its notes, and the next run's table has no change note.
        {"change-day table left at its tip",
         {4, 1, 1993},
         {ReportPeriod::Weekly, OutputDevice::Screen, true, testbed::Place::Ohio},
         keys("x"),
         {4, 8, 1993},
         {ReportPeriod::Weekly, OutputDevice::Screen, false, testbed::Place::Ohio},
         "M"},
    };
    for (const CleanStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SessionState afterStartUp;
        const RunOutput fresh = run(afterStartUp, c.secondDay, c.second, keys(c.secondKeys));

        SessionState s;
        run(s, c.firstDay, c.first, c.prepareFirst);
        RunOutput again = run(s, c.secondDay, c.second, keys(c.secondKeys));
        if (c.second.device == OutputDevice::Printer) {
            // The new page that follows a run left unfinished.
            ASSERT_GE(again.printed.size(), 2u);
            EXPECT_EQ(again.printed[0], underlineOff);
            EXPECT_EQ(again.printed[1], formFeed);
            again.printed.erase(again.printed.begin(), again.printed.begin() + 2);
        }
        EXPECT_EQ(again.screens, fresh.screens);
        EXPECT_EQ(again.printed, fresh.printed);
    }
}

TEST(MendsTest, PrinterRunAfterOneLeftUnderlinedStartsWithUnderlineOffOnANewPage) {
    const RunChoice weeklyPrinter{ReportPeriod::Weekly, OutputDevice::Printer, false, testbed::Place::Ohio};
    SessionState afterStartUp;
    const RunOutput fresh = run(afterStartUp, {10, 30, 1993}, weeklyPrinter, keys("Y"));
    ASSERT_GT(fresh.printed.size(), 6u);
    ASSERT_EQ(fresh.printed[4], underlineOn);  // before the place line

    SessionState s;
    const RunOutput left = run(s, {10, 30, 1993}, weeklyPrinter, [](TestPlatform& t) {
        t.keyboard.type("YQ");
        t.printer.failSend(6, printerOffLine);  // the underlined place line
    });
    EXPECT_EQ(left.printed.back(), underlineOn);

    // N at the printer question sends nothing and leaves the mend due.
    EXPECT_TRUE(run(s, {10, 30, 1993}, weeklyPrinter, keys("N")).printed.empty());

    RunOutput next = run(s, {10, 30, 1993}, weeklyPrinter, keys("Y"));
    ASSERT_GE(next.printed.size(), 2u);
    EXPECT_EQ(next.printed[0], underlineOff);
    EXPECT_EQ(next.printed[1], formFeed);
    next.printed.erase(next.printed.begin(), next.printed.begin() + 2);
    EXPECT_EQ(next.printed, fresh.printed);

    // After a completed run the next prints exactly as after start-up.
    EXPECT_EQ(run(s, {10, 30, 1993}, weeklyPrinter, keys("Y")).printed, fresh.printed);
}

// The stream of a printed daily page with the tip `record` in every week.
std::string printedDailyPageWithTip(const std::string& record) {
    TestPlatform t;
    std::string bytes;
    for (int k = 1; k <= 52; ++k) bytes += record;
    t.directory.writeFile("GENERIC.TIP", bytes);
    SessionState s;
    t.keyboard.type("Y");
    setUpRun(s, t.platform, {ReportPeriod::Daily, OutputDevice::Printer, true, testbed::Place::Preset});
    runToMenu(s, t.platform);
    return t.printer.bytes();
}

TEST(MendsTest, DailyTipKeepsALastPieceThatStartsAtTheLimit) {
    // Its last piece, the "F", starts at position 75 of "Tip: " and the record.
    const std::string record = "Bass hold shallow; throw spinnerbaits/jigs once the water reaches 62 F";
    ASSERT_EQ(record.size(), tipRecordSize);
    const std::string bytes = printedDailyPageWithTip(record);
    const std::string pieces = std::string(14, ' ') + "Tip: Bass hold shallow; throw\r\n" + std::string(14, ' ') +
                               "spinnerbaits/jigs once the water reaches 62\r\n" + std::string(14, ' ') + "F\r\n\x0c";
    ASSERT_GE(bytes.size(), pieces.size());
    EXPECT_EQ(bytes.substr(bytes.size() - pieces.size()), pieces);
}

TEST(MendsTest, ControlCodesOfATipRecordReachThePaperAsBlanks) {
    std::string record = "Form feed \x0c here, escape \x1b-\x01 there.";
    record.resize(tipRecordSize, ' ');
    const std::string bytes = printedDailyPageWithTip(record);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x0c'), 1);  // the page's own, at its end
    EXPECT_EQ(bytes.back(), '\x0c');
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
    EXPECT_NE(bytes.find("Tip: Form feed   here, escape  -  there."), std::string::npos);
}

TEST(MendsTest, MidsummerSunsetAfterMidnightIsAMorningTime) {
    // Alaska keeps its own position; on 21 June 1993 the sun sets after
    // midnight, daylight saving time included.
    WatchedPlatform w;
    w.test.date.date = {6, 21, 1993};
    SessionState s;
    w.test.keyboard.type("x");
    setUpRun(s, w.platform, {ReportPeriod::Daily, OutputDevice::Screen, false, testbed::Place::Alaska});
    runToMenu(s, w.platform);
    ASSERT_EQ(w.keyboard.screens.size(), 1u);
    EXPECT_EQ(textAt(w.keyboard.screens[0], 9, 15, 22), "Sunrise at       4:03a");
    EXPECT_EQ(textAt(w.keyboard.screens[0], 10, 15, 22), "Sunset at       12:17a");
}

}  // namespace
