#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "testbed/test_platform.h"
#include "tests/app/state_file_bytes.h"
#include "tests/app/watching_devices.h"
#include "tests/support/golden.h"
#include "ui/frames.h"

namespace {

// Runs the menu until the scripted keys are used up.
void runMenuThrough(SessionState& session, WatchedPlatform& w, const std::string& keys) {
    w.test.keyboard.type(keys);
    EXPECT_THROW(runMainMenu(session, w.platform), KeyScriptUsedUp);
}

TEST(MainMenuTest, StartUpShowsTheMenuBlueOnGreenWithACyanBorder) {
    TestPlatform t;
    SessionState session;
    EXPECT_THROW(startUp(session, t.platform), KeyScriptUsedUp);
    EXPECT_TRUE(matchesGoldenScreen(t.screen, "main_menu"));
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            ASSERT_EQ(t.screen.at(row, column).foreground, 1) << row << "," << column;
            ASSERT_EQ(t.screen.at(row, column).background, 2) << row << "," << column;
        }
    }
    EXPECT_EQ(t.screen.border(), 3);
}

TEST(MainMenuTest, AnyOtherKeyRedrawsTheWholeMenu) {
    WatchedPlatform w;
    SessionState session;
    // Each key read leaves a mark; only a redraw from scratch removes it.
    w.keyboard.afterKey = [&] {
        w.test.screen.moveTo(2, 40);
        w.test.screen.write("#");
    };
    w.test.keyboard.press(firstNonCharacterKey + '1');  // a function key
    runMenuThrough(session, w, "6a ");
    ASSERT_EQ(w.keyboard.screens.size(), 5u);
    for (const TextScreen& screen : w.keyboard.screens) EXPECT_TRUE(matchesGoldenScreen(screen, "main_menu"));
}

TEST(MainMenuTest, DocumentationNoticeWaitsForAnyKeyThenTheMenuReturns) {
    WatchedPlatform w;
    SessionState session;
    runMenuThrough(session, w, "3z");
    ASSERT_EQ(w.keyboard.screens.size(), 3u);
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens[1], "documentation_notice"));
    EXPECT_EQ(w.keyboard.screens[1].at(7, 24).foreground, 1);  // the menu's colours stay
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens[2], "main_menu"));
}

TEST(MainMenuTest, OrderingScreenIgnoresOtherKeysAndReturnsOnM) {
    for (const char* keys : {"4xm", "4x5M"}) {
        SCOPED_TRACE(keys);
        WatchedPlatform w;
        SessionState session;
        runMenuThrough(session, w, keys);
        const auto& screens = w.keyboard.screens;
        ASSERT_EQ(screens.size(), std::string(keys).size() + 1);
        EXPECT_TRUE(matchesGoldenScreen(screens[1], "order_screen"));
        for (std::size_t i = 2; i + 1 < screens.size(); ++i) EXPECT_TRUE(sameCells(screens[1], screens[i]));
        EXPECT_TRUE(matchesGoldenScreen(screens.back(), "main_menu"));
        EXPECT_TRUE(w.tone.tones.empty());
        EXPECT_TRUE(w.test.handOver.calls.empty());
    }
}

TEST(MainMenuTest, VendorAddressFitsInsideTheFrame) {
    TestPlatform t;
    drawScreenFrame(t.screen);
    drawOrderScreen(t.screen);
    EXPECT_EQ(vendorAddress().rfind("Ostravel Services, Inc., ", 0), 0u);
    EXPECT_EQ(t.screen.rowText(23).substr(4, 9 + vendorAddress().size()), "Mail to: " + vendorAddress());
    EXPECT_EQ(t.screen.at(23, 79).ch, 222);
}

TEST(MainMenuTest, HandsOverToDemoAndOrder) {
    for (const auto& [keys, program] : {std::pair{"5", "DEMO"}, std::pair{"4p", "ORDER"}, std::pair{"4P", "ORDER"}}) {
        SCOPED_TRACE(keys);
        TestPlatform t;
        SessionState session;
        t.keyboard.type(keys);
        try {
            runMainMenu(session, t.platform);  // never returns: it hands over or throws
        } catch (const HandedOver& handedOver) {
            EXPECT_EQ(handedOver.programName, program);
        }
    }
}

TEST(MainMenuTest, MissingProgramShowsTheScreenNamingItThenTheMenu) {
    for (const auto& [keys, program] : {std::pair{"5", "DEMO"}, std::pair{"4P", "ORDER"}}) {
        SCOPED_TRACE(keys);
        WatchedPlatform w;
        SessionState session;
        w.test.handOver.missing = {"DEMO", "ORDER"};
        runMenuThrough(session, w, std::string(keys) + "x");
        const auto& screens = w.keyboard.screens;
        const TextScreen& missing = screens[screens.size() - 2];
        const std::string line = "The file named " + std::string(program) + " is missing from your disk";
        EXPECT_EQ(textAt(missing, 15, 5, line.size() + 1), line + " ");
        if (std::string(program) == "DEMO") {
            EXPECT_TRUE(matchesGoldenScreen(missing, "error_53_demo"));
        }
        EXPECT_TRUE(matchesGoldenScreen(screens.back(), "main_menu"));
    }
}

TEST(MainMenuTest, EveryReturnToTheMenuCompletesThePrintJob) {
    WatchedPlatform w;
    SessionState session;
    w.test.handOver.missing = {"DEMO"};
    // the notice, an ignored key, the ordering screen, a missing DEMO
    runMenuThrough(session, w, "3x94m5x");
    EXPECT_EQ(w.test.printer.jobsFinished, 4);
}

TEST(MainMenuTest, PresetPlaceRunSetsPlaceDatesAndOptionsInOrder) {
    WatchedPlatform w;
    SessionState session;
    session.location.placeName = "Ohio";  // left from an earlier state run
    session.location.longitude = 83;
    session.location.accuracyWording = 2;
    session.options.tipsWanted = 1;
    w.test.date.date = {12, 15, 1993};
    runMenuThrough(session, w, "2wsn");  // no tips: the run starts

    // the period question, then the device question, then the tips question
    const auto& screens = w.keyboard.screens;
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(textAt(screens[1], 9, 27, 25), "Daily, Weekly or Monthly?");
    EXPECT_EQ(textAt(screens[2], 9, 26, 28), "Output to Screen or Printer?");
    EXPECT_EQ(textAt(screens[3], 8, 26, 26), "Do you want to print tips?");

    EXPECT_EQ(session.location.placeName, "Indianapolis  Indiana");
    EXPECT_EQ(session.location.longitude, 86.11f);
    EXPECT_EQ(session.location.latitude, 39.42f);
    EXPECT_EQ(session.location.timeZone, 5);
    EXPECT_EQ(session.location.accuracyMinutes, 1);
    EXPECT_EQ(session.location.accuracyWording, 1);
    EXPECT_EQ(session.dates.monthsInRun, 2);
    EXPECT_EQ(session.dates.startMonth, 12);
    EXPECT_EQ(session.dates.startYear, 1993);
    EXPECT_EQ(session.dates.lastMonth, 13);  // January of the next year
    EXPECT_EQ(session.options.reportPeriod, 1);
    EXPECT_EQ(session.options.outputDevice, 1);
}

TEST(MainMenuTest, MonthlyPresetPlaceRunStartsOnTheFirstWithoutTips) {
    WatchedPlatform w;
    SessionState session;
    session.options.tipsWanted = 1;
    w.test.date.date = {7, 4, 2010};
    runMenuThrough(session, w, "2ms");  // no tips question, so the run starts
    EXPECT_EQ(session.dates.startDay, 1);
    EXPECT_EQ(session.options.tipsWanted, 0);
    EXPECT_EQ(session.options.outputDevice, 1);
}

TEST(MainMenuTest, StateRunAsksPeriodDeviceStateThenTips) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12));
    runMenuThrough(session, w, "1dsoh\ry2");  // bass tips: the run starts

    const auto& screens = w.keyboard.screens;
    ASSERT_GE(screens.size(), 8u);
    EXPECT_EQ(textAt(screens[1], 9, 27, 25), "Daily, Weekly or Monthly?");
    EXPECT_EQ(textAt(screens[2], 9, 26, 28), "Output to Screen or Printer?");
    EXPECT_EQ(textAt(screens[3], 14, 5, 13), "State (XX) : ");
    EXPECT_EQ(textAt(screens[6], 8, 26, 26), "Do you want to print tips?");
    EXPECT_EQ(textAt(screens[7], 3, 5, 38), "The following tip files are available:");

    EXPECT_EQ(session.location.placeName, "Ohio");
    EXPECT_EQ(session.location.accuracyWording, 2);
    EXPECT_EQ(session.dates.monthsInRun, 1);
    EXPECT_EQ(session.options.reportPeriod, 2);
    EXPECT_EQ(session.options.tableLayout, 3);
    EXPECT_EQ(session.options.tipsWanted, 1);
}

}  // namespace
