// Printer failures in the middle of a run, and a tip file that is not there.
#include <gtest/gtest.h>

#include "session/session.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"

namespace {

// Plays whole report runs on test devices with one thing gone wrong, a printer operation that
// fails once or a tip file that was never written, and checks what was printed, shown and left
// untyped. runWithFault builds a new platform and session for each run, so no run inherits state
// from another. A run without a fault comes first in the printer tests: its list of operations is
// both the expected output and the range of positions at which a failure is tried.
struct PrinterRun {
    const char* name;
    CalendarDate today;
    RunChoice choice;
};

// A weekly run of two months with tips, a monthly run with the change day's
// notes, and a printed daily page with its tip.
const PrinterRun printerRuns[] = {
    {"weekly", {7, 4, 1993}, {ReportPeriod::Weekly, OutputDevice::Printer, true, testbed::Place::Preset}},
    {"monthly", {4, 10, 1993}, {ReportPeriod::Monthly, OutputDevice::Printer, false, testbed::Place::Ohio}},
    {"daily", {7, 4, 1993}, {ReportPeriod::Daily, OutputDevice::Printer, true, testbed::Place::Preset}},
};

struct Outcome {
    std::vector<std::string> printed;
    std::vector<TextScreen> screensAtKeys;
    // Zero means the run asked for every key planned for it; a higher count means it came back to
    // the menu without some prompt.
    std::size_t keysLeft = 0;
};

// The run with the k-th printer operation failing once with `number` (none
// for k = 0), answered with `keys` after the printer question's Y.
Outcome runWithFault(const PrinterRun& r, int k, int number, const std::string& keys) {
    WatchedPlatform w;
    w.test.date.date = r.today;
    std::string tips;
    // Each record carries its own week number, so a tip that is skipped or taken from another week
    // changes the printed text.
    for (int week = 1; week <= 52; ++week) {
        std::string tip = "Week " + std::to_string(week) + ": slow baits along the weed edges, early and late";
        // Padding gives the records equal length: week n begins at byte (n - 1) * tipRecordSize.
        tip.resize(tipRecordSize, ' ');
        tips += tip;
    }
    w.test.directory.writeFile("GENERIC.TIP", tips);
    // The keys are queued before the run starts, because runToMenu comes back only once the run is
    // over.
    w.test.keyboard.type("Y" + keys);
    if (k > 0) w.test.printer.failSend(k, number);
    SessionState s;
    setUpRun(s, w.platform, r.choice);
    runToMenu(s, w.platform);
    return {w.test.printer.operations(), w.keyboard.screens, w.test.keyboard.remaining()};
}

struct ErrorScreen {
    int number;
    const char* firstLine;
};

constexpr ErrorScreen printerErrors[] = {
    {printerFault, "Printer not turned on."},
    {printerOutOfPaper, "Printer is out of paper. Correct and press any key."},
    {printerOffLine, "Printer is not on line"},
};

TEST(FaultToleranceTest, RetriedOperationResumesTheRunWithNothingLostOrDoubled) {
    for (const PrinterRun& r : printerRuns) {
        const Outcome clean = runWithFault(r, 0, 0, "");
        const int operations = static_cast<int>(clean.printed.size());
        for (const ErrorScreen& e : printerErrors) {
            // Positions count from 1, so the last one tried is the final operation of the clean
            // run.
            for (int k = 1; k <= operations; ++k) {
                SCOPED_TRACE(testing::Message() << r.name << " run, error " << e.number << " at operation " << k);
                const Outcome o = runWithFault(r, k, e.number, "x");
                // Stops here on a wrong count, since the next check reads the second screen.
                ASSERT_EQ(o.screensAtKeys.size(), 2u);  // the printer question, the error screen
                EXPECT_EQ(textAt(o.screensAtKeys[1], 15, 5, std::string(e.firstLine).size()), e.firstLine);
                EXPECT_EQ(o.keysLeft, 0u);
                // A lost operation would shorten the list and a repeated one would lengthen it.
                ASSERT_EQ(o.printed, clean.printed);
            }
        }
    }
}

TEST(FaultToleranceTest, QuitAtThePrinterErrorReturnsToTheMenu) {
    const PrinterRun& weekly = printerRuns[0];
    const Outcome clean = runWithFault(weekly, 0, 0, "");
    for (const int number : {printerFault, printerOffLine}) {
        for (const char quit : {'Q', 'q'}) {
            // First, middle and last position; the 40 needs a weekly run of at least 40
            // operations.
            for (const int k : {1, 40, static_cast<int>(clean.printed.size())}) {
                SCOPED_TRACE(testing::Message() << "error " << number << ", " << quit << " at operation " << k);
                const Outcome o = runWithFault(weekly, k, number, std::string(1, quit));
                EXPECT_EQ(o.keysLeft, 0u);
                // The failed operation itself is not recorded: k = 40 leaves the first 39, and k =
                // 1 leaves an empty list.
                const std::vector<std::string> before(clean.printed.begin(), clean.printed.begin() + (k - 1));
                EXPECT_EQ(o.printed, before);
            }
        }
    }
}

TEST(FaultToleranceTest, MissingTipFileAtTheFirstTipReturnsToTheMenu) {
    for (const OutputDevice device : {OutputDevice::Screen, OutputDevice::Printer}) {
        SCOPED_TRACE(device == OutputDevice::Screen ? "screen" : "printer");
        // GENERIC.TIP is not written to this platform, which is the failure under test.
        WatchedPlatform w;
        SessionState s;
        // The printer question comes before the missing-file screen, so its Y must be queued ahead
        // of the x.
        if (device == OutputDevice::Printer) w.test.keyboard.type("Y");
        w.test.keyboard.type("x");  // acknowledges the missing-file screen
        setUpRun(s, w.platform, {ReportPeriod::Weekly, device, true, testbed::Place::Preset});
        runToMenu(s, w.platform);
        ASSERT_FALSE(w.keyboard.screens.empty());
        // The last screen fits both devices, as the printer run has its question's screen before
        // it.
        const TextScreen& shown = w.keyboard.screens.back();
        EXPECT_EQ(textAt(shown, 15, 5, 52), "The file named GENERIC.TIP is missing from your disk");
        EXPECT_EQ(textAt(shown, 17, 5, 31), "Press any key to return to Menu");
        EXPECT_EQ(w.test.keyboard.remaining(), 0u);
        if (device == OutputDevice::Printer) {
            // The table was printed up to its mark legend.
            ASSERT_FALSE(w.test.printer.operations().empty());
            EXPECT_EQ(w.test.printer.operations().back().substr(0, 5), " F = ");
        }
    }
}

}  // namespace
