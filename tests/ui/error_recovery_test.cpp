#include "ui/error_recovery.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "platform/control_transfer.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"  // textAt
#include "tests/support/golden.h"

namespace {

struct ScreenCase {
    int number;
    const char* golden;
};

// One screen per number with a screen of its own, and one for the rest.
constexpr ScreenCase screenCases[] = {
    {printerFault, "error_25"},   {printerOutOfPaper, "error_27"}, {printerOffLine, "error_68"},
    {diskNotReady, "error_71"},   {diskMediaError, "error_72"},    {unexpectedFailure, "error_99"},
};

TEST(ErrorRecoveryTest, EachNumberShowsItsScreenInTheFrame) {
    for (const ScreenCase& c : screenCases) {
        SCOPED_TRACE(c.number);
        TestPlatform t;
        SessionState session;
        t.keyboard.type("x");
        try {
            recoverFromError(session, t.platform, DeviceError{c.number, {}});
        } catch (const ReturnToMenu&) {
        } catch (const EndProgram&) {
        }
        EXPECT_TRUE(matchesGoldenScreen(t.screen, c.golden));
        EXPECT_EQ(t.screen.at(15, 5).foreground, 1);
        EXPECT_EQ(t.screen.at(15, 5).background, 2);
        EXPECT_EQ(t.keyboard.used(), 1u);  // one key, however many were typed
    }
}

TEST(ErrorRecoveryTest, ProgramErrorNumberStandsBetweenSignPlaceAndOneBlank) {
    TestPlatform t;
    SessionState session;
    t.keyboard.type("x");
    EXPECT_THROW(recoverFromError(session, t.platform, DeviceError{1234, {}}), ReturnToMenu);
    EXPECT_EQ(textAt(t.screen, 15, 5, 22), "Program error #  1234 ");
}

TEST(ErrorRecoveryTest, NotOnLineShowsTheServersReasonBelowItsPromptAsOneLineInTheFrame) {
    struct ReasonCase {
        std::string reason;  // UTF-8, as the server told it
        std::string shown;   // row 19 from column 5, to the frame
    };
    const std::string longReason = "Queue TESTQ is stopped: " + std::string(80, 'x');
    const ReasonCase cases[] = {
        {"Queue TESTQ is stopped: Paused", "Queue TESTQ is stopped: Paused"},
        {longReason, longReason.substr(0, 71) + "..."},
        // Control codes would move the cursor; a character without a glyph
        // cannot be drawn.
        {"Queue\tA\x1b[2J is stopped", "Queue?A?[2J is stopped"},
        {"File \xc3\xa9t\xc3\xa9 \xe2\x98\x83", "File ??t?? ???"},
        {"Imprimante arr\xc3\xaat\xc3\xa9" "e", "Imprimante arr\x88t\x82" "e"},  // ê and é have glyphs
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.shown);
        TestPlatform t;
        SessionState session;
        t.keyboard.type(" ");
        recoverFromError(session, t.platform, DeviceError{printerOffLine, {}, c.reason});
        EXPECT_EQ(textAt(t.screen, 15, 5, 22), "Printer is not on line");
        EXPECT_EQ(textAt(t.screen, 19, 5, 74), c.shown + std::string(74 - c.shown.size(), ' '));
        EXPECT_EQ(textAt(t.screen, 19, 79, 1), textAt(t.screen, 18, 79, 1));  // the frame stays whole
    }
}

TEST(ErrorRecoveryTest, MissingFileScreenNamesTheProgramOrElseTheDataFile) {
    TestPlatform t;
    SessionState session;
    session.options.dataFileName = "BASS.TIP";
    t.keyboard.type("xx");

    EXPECT_THROW(recoverFromError(session, t.platform, DeviceError{fileNotFound, {}}), ReturnToMenu);
    EXPECT_TRUE(matchesGoldenScreen(t.screen, "error_53_bass_tip"));

    EXPECT_THROW(recoverFromError(session, t.platform, DeviceError{fileNotFound, "DEMO"}), ReturnToMenu);
    EXPECT_EQ(textAt(t.screen, 15, 5, 47), "The file named DEMO is missing from your disk  ");
}

struct OutcomeCase {
    int number;
    int key;
    enum { retry, menu, end } outcome;
};

constexpr OutcomeCase outcomeCases[] = {
    {printerFault, 'q', OutcomeCase::menu},
    {printerFault, 'Q', OutcomeCase::menu},
    {printerFault, 'x', OutcomeCase::retry},
    {printerFault, firstNonCharacterKey + 'q', OutcomeCase::retry},  // a function key is no Q
    {printerOffLine, 'q', OutcomeCase::menu},
    {printerOffLine, 'Q', OutcomeCase::menu},
    {printerOffLine, ' ', OutcomeCase::retry},
    {printerOutOfPaper, 'q', OutcomeCase::retry},  // any key acknowledges
    {diskNotReady, 'Q', OutcomeCase::retry},
    {fileNotFound, 'x', OutcomeCase::menu},
    {diskMediaError, 'x', OutcomeCase::end},
    {unexpectedFailure, 'x', OutcomeCase::menu},
    {3, 'x', OutcomeCase::menu},
};

TEST(ErrorRecoveryTest, KeyDecidesBetweenRetryMenuAndEnd) {
    for (const OutcomeCase& c : outcomeCases) {
        SCOPED_TRACE(testing::Message() << c.number << " key " << c.key);
        TestPlatform t;
        SessionState session;
        t.keyboard.press(c.key);
        switch (c.outcome) {
        case OutcomeCase::retry:
            EXPECT_NO_THROW(recoverFromError(session, t.platform, DeviceError{c.number, {}}));
            break;
        case OutcomeCase::menu:
            EXPECT_THROW(recoverFromError(session, t.platform, DeviceError{c.number, {}}), ReturnToMenu);
            break;
        case OutcomeCase::end:
            EXPECT_THROW(recoverFromError(session, t.platform, DeviceError{c.number, {}}), EndProgram);
            break;
        }
    }
}

TEST(ErrorRecoveryTest, KeyTypedBeforeTheScreenDoesNotAnswerIt) {
    TestPlatform t;
    SessionState session;
    t.keyboard.type("q");  // pressed while the printer was still printing
    t.keyboard.markTypedAhead();
    t.keyboard.type("x");  // read once the screen is shown
    EXPECT_NO_THROW(recoverFromError(session, t.platform, DeviceError{printerFault, {}}));
    EXPECT_EQ(t.keyboard.remaining(), 0u);
}

TEST(ErrorRecoveryTest, RetrySendsTheFailedLineAgainOnceAndAgainAfterEachFailure) {
    TestPlatform t;
    SessionState session;
    t.printer.send("first\r\n");
    t.printer.failSend(2, printerFault);
    t.printer.failSend(3, printerOutOfPaper);
    t.keyboard.type("xy");
    int performed = 0;
    withRecovery(session, t.platform, [&] {
        ++performed;
        t.printer.send("second\r\n");
    });
    EXPECT_EQ(performed, 3);
    EXPECT_EQ(t.printer.bytes(), "first\r\nsecond\r\n");
    EXPECT_EQ(t.keyboard.used(), 2u);  // one screen for each failure
}

}  // namespace
