// Record files taken from the first of several folders that holds them.
#include "platform/record_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device_error.h"
#include "testbed/test_platform.h"

namespace {

using Folders = std::vector<std::filesystem::path>;

// The first byte of the file's first record of one byte.
char firstByte(DirectoryRecordFiles& files, const std::string& name) {
    return static_cast<char>(files.open(name, 1)->readRecord(1).front());
}

TEST(RecordFilesTest, AFileComesFromTheFirstFolderThatHoldsIt) {
    TemporaryDirectory first, second;
    first.writeFile("BASS.TIP", "1");
    second.writeFile("BASS.TIP", "2");
    second.writeFile("PIKE.TIP", "2");
    const std::filesystem::path gone = first.path() / "no such folder";
    DirectoryRecordFiles files(Folders{gone, first.path(), second.path()});
    EXPECT_EQ(firstByte(files, "BASS.TIP"), '1');
    EXPECT_EQ(firstByte(files, "PIKE.TIP"), '2');

    // Missing from them all: the error names every folder, in order.
    try {
        files.open("WALLEYE.TIP", 70);
        ADD_FAILURE() << "opened";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number, fileNotFound);
        EXPECT_EQ(error.name, "WALLEYE.TIP");
        EXPECT_EQ(error.foldersSearched, (Folders{gone, first.path(), second.path()}));
    }
}

TEST(RecordFilesTest, AFileThatCannotBeReadIsNotPassedOverForTheNextFolder) {
    TemporaryDirectory first, second;
    std::filesystem::create_directory(first.path() / "STATES.DAT");
    second.writeFile("STATES.DAT", std::string(32, 'x'));
    DirectoryRecordFiles files(Folders{first.path(), second.path()});
    try {
        files.open("STATES.DAT", 32);
        ADD_FAILURE() << "opened";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number, diskMediaError);
        EXPECT_TRUE(error.foldersSearched.empty());
    }
}

}  // namespace
