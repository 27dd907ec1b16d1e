// The tip file a command names: a shipped one in any letter case, or a file
// of whole 70-byte records; anything else refused with its reason.
#include "app/command/tip_file_option.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/command/table_request.h"
#include "testbed/test_platform.h"

namespace {

TEST(TipFileOptionTest, ShippedNamesInAnyCaseAndFilesOfWholeRecords) {
    TestPlatform t;
    t.directory.writeFile("mine.tip", std::string(140, 'x'));
    EXPECT_EQ(checkedTipFile("bass.tip", ""), "BASS.TIP");
    EXPECT_EQ(checkedTipFile("PikeHunt.Tip", ""), "PIKEHUNT.TIP");
    EXPECT_EQ(checkedTipFile("mine.tip", t.directory.path().string()), (t.directory.path() / "mine.tip").string());
    const std::string absolute = (t.directory.path() / "mine.tip").string();
    EXPECT_EQ(checkedTipFile(absolute, "/elsewhere"), absolute);
}

TEST(TipFileOptionTest, WhatIsNoTipFileIsRefusedWithItsReason) {
    TestPlatform t;
    t.directory.writeFile("short.tip", std::string(69, 'x'));
    t.directory.writeFile("empty.tip", "");
    ::mkfifo((t.directory.path() / "pipe.tip").c_str(), 0600);
    const std::string folder = t.directory.path().string();
    const struct {
        std::string given;
        int status;
        const char* reason;
    } cases[] = {
        {"NOPE.TIP", exitStatus::noInput, "no such tip file (the tip files are GENERIC.TIP, BASS.TIP"},
        {folder, exitStatus::usage, "not a regular file"},
        {folder + "/pipe.tip", exitStatus::usage, "not a regular file"},
        {"/dev/zero", exitStatus::usage, "not a regular file"},
        {folder + "/short.tip", exitStatus::usage, "not a tip file (not whole records of 70 bytes)"},
        {folder + "/empty.tip", exitStatus::usage, "not a tip file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        try {
            checkedTipFile(c.given, folder);
            ADD_FAILURE() << "accepted";
        } catch (const CommandFailure& failure) {
            EXPECT_EQ(failure.exitStatus, c.status);
            EXPECT_NE(failure.message.find(c.reason), std::string::npos) << failure.message;
        }
    }
}

}  // namespace
