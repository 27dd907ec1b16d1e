#include "app/run_options.h"

#include <functional>

#include <gtest/gtest.h>

#include "app/run_plan.h"
#include "session/session.h"
#include "platform/control_transfer.h"
#include "platform/line_input.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"
#include "tests/support/golden.h"
#include "ui/frames.h"
#include "ui/run_questions.h"

namespace {

using Question = std::function<void(SessionState&, Platform&)>;

// Keys no question lists: a digit, letters, the space bar, ENTER, a function
// key whose low byte is a listed letter, and a code page 437 letter.
void typeUnlistedKeys(ScriptedKeyboard& keyboard) {
    keyboard.type("9xX \r");
    for (const char letter : std::string("DWMSPYNC")) keyboard.press(firstNonCharacterKey + letter);
    keyboard.press(0x80);
}

// Asks `question` with the unlisted keys first, then `answer`; checks that
// the screen stood still and nothing sounded until the answer, and that the
// question's screen matches its golden file.
void askThroughUnlistedKeys(const Question& question, SessionState& session, char answer, const char* golden) {
    WatchedPlatform w;
    typeUnlistedKeys(w.test.keyboard);
    w.test.keyboard.press(answer);
    question(session, w.platform);
    const auto& screens = w.keyboard.screens;
    ASSERT_FALSE(screens.empty());
    if (golden != nullptr) {
        EXPECT_TRUE(matchesGoldenScreen(screens.front(), golden));
    }
    for (const TextScreen& screen : screens) EXPECT_TRUE(sameCells(screens.front(), screen));
    EXPECT_EQ(w.test.keyboard.remaining(), 0u);
    EXPECT_TRUE(w.tone.tones.empty());
}

TEST(RunOptionsTest, PeriodInEitherLetterCase) {
    struct Case {
        char key;
        float reportPeriod, tableLayout;
    };
    for (const Case& c : {Case{'D', 2, 3}, Case{'d', 2, 3}, Case{'W', 1, 0}, Case{'w', 1, 0}, Case{'M', 0, 0},
                          Case{'m', 0, 0}}) {
        SCOPED_TRACE(c.key);
        SessionState session;
        session.options.tableLayout = 7;  // a value no answer keeps
        ReportPeriod period{};
        askThroughUnlistedKeys([&](SessionState&, Platform& platform) { period = askPeriod(platform); }, session, c.key,
                               "period");
        setReportPeriod(session.options, period);
        EXPECT_EQ(session.options.reportPeriod, c.reportPeriod);
        EXPECT_EQ(session.options.tableLayout, c.tableLayout);
    }
}

TEST(RunOptionsTest, DeviceSetsAllThreeMarksAndThePrinterWidth) {
    struct Case {
        char key;
        float outputDevice, fullMoon, newMoon, peakDay;
        int lineWidth;
    };
    for (const Case& c : {Case{'S', 1, 1, 2, 16, 0}, Case{'s', 1, 1, 2, 16, 0}, Case{'P', 0, 70, 78, 62, 78},
                          Case{'p', 0, 70, 78, 62, 78}}) {
        SCOPED_TRACE(c.key);
        SessionState session;
        session.options.fullMoonSymbol = session.options.newMoonSymbol = session.options.peakDaySymbol = 99;  // from an earlier run
        WatchedPlatform w;
        typeUnlistedKeys(w.test.keyboard);
        w.test.keyboard.press(c.key);
        RunPlan plan;
        plan.device = askDevice(w.platform);
        plan.marks = marksFor(plan.device);
        EXPECT_TRUE(w.test.printer.bytes().empty());  // choosing the printer does not touch it
        setUpRun(session, w.platform, plan);
        EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens.front(), "device"));
        for (const TextScreen& screen : w.keyboard.screens) EXPECT_TRUE(sameCells(w.keyboard.screens.front(), screen));
        EXPECT_EQ(session.options.outputDevice, c.outputDevice);
        EXPECT_EQ(session.options.fullMoonSymbol, c.fullMoon);
        EXPECT_EQ(session.options.newMoonSymbol, c.newMoon);
        EXPECT_EQ(session.options.peakDaySymbol, c.peakDay);
        EXPECT_EQ(w.test.printer.lineWidth, c.lineWidth);
        EXPECT_TRUE(w.test.printer.bytes().empty());  // choosing the printer does not touch it
    }
}

TEST(RunOptionsTest, TipsQuestionLeadsToTheTipMenuOnYes) {
    for (const char key : {'Y', 'y'}) {
        SessionState session;
        session.options.reportPeriod = 1;
        WatchedPlatform w;
        typeUnlistedKeys(w.test.keyboard);
        w.test.keyboard.type(std::string(1, key) + "2");
        RunPlan plan;
        plan.tipFile = askTipFile(w.platform, ReportPeriod::Weekly);
        setUpRun(session, w.platform, plan);
        const auto& screens = w.keyboard.screens;
        ASSERT_GE(screens.size(), 2u);
        EXPECT_TRUE(matchesGoldenScreen(screens.front(), "tips"));
        for (std::size_t i = 0; i + 1 < screens.size(); ++i) EXPECT_TRUE(sameCells(screens.front(), screens[i]));
        EXPECT_TRUE(matchesGoldenScreen(screens.back(), "tip_menu"));  // on a fresh screen frame
        EXPECT_EQ(session.options.tipsWanted, 1);
        EXPECT_EQ(session.options.dataFileName, "BASS.TIP");
    }
}

TEST(RunOptionsTest, TipsQuestionOnNoAndNeverForMonthlyRuns) {
    for (const char key : {'N', 'n'}) {
        SessionState session;
        session.options.reportPeriod = 2;
        session.options.tipsWanted = 1;
        session.options.dataFileName = "PIKE.TIP";
        RunPlan plan;
        plan.period = ReportPeriod::Daily;
        askThroughUnlistedKeys([&](SessionState&, Platform& platform) { plan.tipFile = askTipFile(platform, plan.period); },
                               session, key, "tips");
        TestPlatform run;
        setUpRun(session, run.platform, plan);
        EXPECT_EQ(session.options.tipsWanted, 0);
        EXPECT_EQ(session.options.dataFileName, "PIKE.TIP");
    }

    TestPlatform t;
    SessionState session;
    session.options.reportPeriod = 0;
    session.options.tipsWanted = 1;  // left by an earlier daily run
    t.screen.write("page");
    RunPlan plan;
    plan.period = ReportPeriod::Monthly;
    plan.tipFile = askTipFile(t.platform, plan.period);
    setUpRun(session, t.platform, plan);
    EXPECT_EQ(session.options.tipsWanted, 0);
    EXPECT_EQ(t.keyboard.used(), 0u);
    EXPECT_EQ(textAt(t.screen, 1, 1, 4), "page");  // nothing shown
}

TEST(RunOptionsTest, PrinterReadyReturnsOnYesAndLeavesForTheMenuOnNo) {
    for (const char key : {'Y', 'y'}) {
        SessionState session;
        askThroughUnlistedKeys(askPrinterReady, session, key, "printer_ready");
    }
    for (const char key : {'N', 'n'}) {
        TestPlatform t;
        SessionState session;
        t.keyboard.press(key);
        EXPECT_THROW(askPrinterReady(session, t.platform), ReturnToMenu);
        EXPECT_TRUE(t.printer.bytes().empty());
    }
}

TEST(RunOptionsTest, ContinueOrMenuSoundsThreeTonesThenWritesOverThePage) {
    for (const char key : {'C', 'c', 'M', 'm'}) {
        SCOPED_TRACE(key);
        WatchedPlatform w;
        SessionState session;
        drawBoxFrame(w.test.screen);  // the page being shown
        w.test.screen.moveTo(22, 12);
        w.test.screen.write("last row of the page");
        TextScreen page = w.test.screen;
        typeUnlistedKeys(w.test.keyboard);
        w.test.keyboard.press(key);
        if (key == 'C' || key == 'c')
            EXPECT_NO_THROW(askContinueOrMenu(session, w.platform));
        else
            EXPECT_THROW(askContinueOrMenu(session, w.platform), ReturnToMenu);

        EXPECT_EQ(w.tone.tones, (std::vector<std::pair<int, int>>{{400, 1}, {600, 1}, {800, 1}}));
        EXPECT_TRUE(sameCells(w.tone.screens.back(), page));  // the tones come before the text
        const TextScreen& prompt = w.keyboard.screens.front();
        EXPECT_EQ(textAt(prompt, 23, 12, 42), "Press M to return to Menu or C to Continue");
        for (int row = 1; row <= TextScreen::rows; ++row) {
            if (row != 23) {
                EXPECT_EQ(prompt.rowText(row), page.rowText(row)) << row;
            }
        }
        for (const TextScreen& screen : w.keyboard.screens) EXPECT_TRUE(sameCells(prompt, screen));
    }
}

TEST(RunOptionsTest, ChoiceKeyTakesLowerCaseAsUpperAndSkipsTheRest) {
    ScriptedKeyboard keyboard;
    keyboard.press(firstNonCharacterKey + '1');
    keyboard.type("0a9\x1b" "1");
    EXPECT_EQ(readChoiceKey(keyboard, "12345678"), '1');
    keyboard.type("xm");
    EXPECT_EQ(readChoiceKey(keyboard, "PM"), 'M');
    EXPECT_EQ(keyboard.remaining(), 0u);
}

}  // namespace
