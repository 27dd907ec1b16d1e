#include "tips/tip_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "session/session.h"
#include "platform/control_transfer.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"
#include "tests/support/golden.h"
#include "ui/frames.h"

namespace {

// A tip file of `count` records; record k is "Tip k" padded with dots.
std::string tipFile(int count) {
    std::string bytes;
    for (int k = 1; k <= count; ++k) {
        std::string tip = "Tip " + std::to_string(k);
        bytes += tip + std::string(tipRecordSize - tip.size(), '.');
    }
    return bytes;
}

std::string tipText(int k) {
    const std::string tip = "Tip " + std::to_string(k);
    return tip + std::string(tipRecordSize - tip.size(), '.');
}

TEST(TipFileTest, MenuKeysChooseTheirFiles) {
    const std::pair<char, const char*> choices[] = {
        {'1', "GENERIC.TIP"}, {'2', "BASS.TIP"},    {'3', "PIKE.TIP"},     {'4', "WALLEYE.TIP"},
        {'5', "LGMOUTH.TIP"}, {'6', "SMMOUTH.TIP"}, {'7', "BASSHUNT.TIP"}, {'8', "PIKEHUNT.TIP"},
    };
    for (const auto& [key, fileName] : choices) {
        SCOPED_TRACE(key);
        WatchedPlatform w;
        drawScreenFrame(w.test.screen);
        w.test.keyboard.type("90aZ \r");
        w.test.keyboard.press(firstNonCharacterKey + key);  // a function key is no digit
        w.test.keyboard.press(key);
        std::string chosen = "STATES.DAT";
        chooseTipFile(w.platform, chosen);
        EXPECT_EQ(chosen, fileName);
        const auto& screens = w.keyboard.screens;
        EXPECT_TRUE(matchesGoldenScreen(screens.front(), "tip_menu"));
        for (const TextScreen& screen : screens) EXPECT_TRUE(sameCells(screens.front(), screen));
        EXPECT_TRUE(w.tone.tones.empty());
        EXPECT_EQ(w.test.keyboard.remaining(), 0u);
    }
}

TEST(TipFileTest, RecordsOfAWholeYear) {
    TestPlatform t;
    SessionState session;
    t.directory.writeFile("BASS.TIP", tipFile(52));
    session.options.dataFileName = "BASS.TIP";
    EXPECT_EQ(readTipRecord(session, t.platform, 1), tipText(1));
    EXPECT_EQ(readTipRecord(session, t.platform, 26), tipText(26));
    EXPECT_EQ(readTipRecord(session, t.platform, 52), tipText(52));  // the file's last 70 bytes
    EXPECT_EQ(readTipRecord(session, t.platform, 53), std::string(tipRecordSize, ' '));
}

TEST(TipFileTest, ShortFileReadsBlanksPastItsEnd) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("PIKE.TIP", tipFile(10));  // 700 bytes
    session.options.dataFileName = "PIKE.TIP";
    EXPECT_EQ(readTipRecord(session, w.platform, 10), tipText(10));
    EXPECT_EQ(readTipRecord(session, w.platform, 11), std::string(tipRecordSize, ' '));
    EXPECT_EQ(readTipRecord(session, w.platform, 52), std::string(tipRecordSize, ' '));
    EXPECT_EQ(w.files.opensTried, 3);  // opened for every tip ...
    EXPECT_EQ(w.files.openFiles, 0);   // ... and closed again
    EXPECT_TRUE(w.keyboard.screens.empty());  // a short file is no failure
}

TEST(TipFileTest, ControlCodesReadAsBlanks) {
    TestPlatform t;
    SessionState session;
    std::string record = "Cast\x0c" "at\x1b" "dawn\x7f\x01\x1f " "\xb0\xe9~";
    record += std::string(tipRecordSize - record.size(), '\0');
    t.directory.writeFile("GENERIC.TIP", record);
    session.options.dataFileName = "GENERIC.TIP";
    EXPECT_EQ(readTipRecord(session, t.platform, 1),
              "Cast at dawn    \xb0\xe9~" + std::string(tipRecordSize - 19, ' '));
}

TEST(TipFileTest, MissingTipFileShowsTheScreenNamingItAndIsNeverCreated) {
    TestPlatform t;
    SessionState session;
    session.options.dataFileName = "BASS.TIP";
    t.keyboard.type("x");
    EXPECT_THROW(readTipRecord(session, t.platform, 1), ReturnToMenu);
    EXPECT_TRUE(matchesGoldenScreen(t.screen, "error_53_bass_tip"));
    EXPECT_FALSE(std::filesystem::exists(t.directory.path() / "BASS.TIP"));
}

TEST(TipFileTest, FailedOpenAndReadAreEachRetried) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("WALLEYE.TIP", tipFile(52));
    session.options.dataFileName = "WALLEYE.TIP";
    w.files.failOpen(1, diskNotReady);
    w.files.failRead(1, diskNotReady);
    w.test.keyboard.type("xy");
    EXPECT_EQ(readTipRecord(session, w.platform, 7), tipText(7));
    EXPECT_EQ(w.files.opensTried, 2);
    EXPECT_EQ(w.files.readsTried, 2);
    EXPECT_EQ(w.files.recordsRead, (std::vector<std::uint64_t>{7}));
    EXPECT_EQ(w.files.openFiles, 0);
}

TEST(TipFileTest, BadDiskEndsTheProgramWithTheFileClosed) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("SMMOUTH.TIP", tipFile(52));
    session.options.dataFileName = "SMMOUTH.TIP";
    w.files.failRead(1, diskMediaError);
    w.test.keyboard.type("x");
    EXPECT_THROW(readTipRecord(session, w.platform, 7), EndProgram);
    EXPECT_EQ(w.files.openFiles, 0);
}

}  // namespace
