// Whole screens and printer streams of real runs, compared with golden files
// that were checked column by column against the layouts.
#include <gtest/gtest.h>

#include "session/session.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"
#include "tests/support/golden.h"

namespace {

// A tip that wraps into two pieces on the daily page and in a weekly table.
std::string tipFileOfRecordA() {
    std::string tip = "Fish slowly along weed edges early and late; rest the water at noon.";
    tip.resize(tipRecordSize, ' ');
    std::string bytes;
    for (int k = 1; k <= 52; ++k) bytes += tip;
    return bytes;
}

struct ScreenCase {
    const char* golden;
    CalendarDate today;
    RunChoice choice;
};

// The screen as it stands at the run's first wait for a key.
TEST(LayoutTest, ScreensOfRealRuns) {
    const ScreenCase cases[] = {
        // Preset place, 4 to 10 July 1993, with a tip.
        {"report_weekly_screen", {7, 4, 1993}, {ReportPeriod::Weekly, OutputDevice::Screen, true, testbed::Place::Preset}},
        // The first 11 rows of July 1993 and the prompt over the page.
        {"report_monthly_screen_page",
         {7, 4, 1993},
         {ReportPeriod::Monthly, OutputDevice::Screen, false, testbed::Place::Preset}},
        {"report_daily_page", {7, 4, 1993}, {ReportPeriod::Daily, OutputDevice::Screen, false, testbed::Place::Preset}},
        // The April change day: a tip of two pieces and both notes; the prompt
        // is written over the change note on row 22.
        {"report_daily_page_change_day",
         {4, 4, 1993},
         {ReportPeriod::Daily, OutputDevice::Screen, true, testbed::Place::Ohio}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        WatchedPlatform w;
        w.test.date.date = c.today;
        w.test.directory.writeFile("GENERIC.TIP", tipFileOfRecordA());
        SessionState s;
        w.test.keyboard.type("M");
        setUpRun(s, w.platform, c.choice);
        runToMenu(s, w.platform);
        ASSERT_EQ(w.keyboard.screens.size(), 1u);
        EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens[0], c.golden));
    }
}

struct StreamCase {
    const char* golden;
    CalendarDate today;
    RunChoice choice;
};

TEST(LayoutTest, PrinterStreamsOfRealRuns) {
    const StreamCase cases[] = {
        // Ohio, 26 July to 1 August 1993: the separator row, a tip and the
        // daylight-saving note.
        {"report_weekly_printer", {7, 26, 1993}, {ReportPeriod::Weekly, OutputDevice::Printer, true, testbed::Place::Ohio}},
        // Ohio, April 1993: the change day's mark and both notes.
        {"report_monthly_printer", {4, 10, 1993}, {ReportPeriod::Monthly, OutputDevice::Printer, false, testbed::Place::Ohio}},
        {"report_daily_printer", {7, 4, 1993}, {ReportPeriod::Daily, OutputDevice::Printer, true, testbed::Place::Preset}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.golden);
        TestPlatform t;
        t.date.date = c.today;
        t.directory.writeFile("GENERIC.TIP", tipFileOfRecordA());
        SessionState s;
        t.keyboard.type("Y");
        setUpRun(s, t.platform, c.choice);
        runToMenu(s, t.platform);
        EXPECT_TRUE(matchesGoldenPrinterStream(t.printer.bytes(), c.golden));
    }
}

}  // namespace
