// The output file streamed as a run is written: the file is replaced only by
// a committed output, and an output given up leaves no trace.
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testbed/test_platform.h"

namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t filesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(OutputFileTest, ACommittedOutputReplacesTheFileKeepingItsMode) {
    TestPlatform t;
    const std::filesystem::path target = t.directory.path() / "run.csv";
    t.directory.writeFile("run.csv", "EARLIER\n");
    ::chmod(target.c_str(), 0640);
    {
        OutputFile output(target.string());
        output.write("date,");
        output.stream() << "weekday\r\n" << std::string(200000, 'x');  // more than one buffer
        EXPECT_EQ(contents(target), "EARLIER\n");                       // nothing under its name yet
        EXPECT_EQ(filesIn(t.directory.path()), 2u);                     // the hidden temporary beside it
        output.commit();
    }
    EXPECT_EQ(contents(target), "date,weekday\r\n" + std::string(200000, 'x'));
    EXPECT_EQ(filesIn(t.directory.path()), 1u);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(OutputFileTest, AnOutputGivenUpLeavesTheFileAsItWas) {
    TestPlatform t;
    const std::filesystem::path target = t.directory.path() / "run.csv";
    t.directory.writeFile("run.csv", "EARLIER\n");
    {
        OutputFile output(target.string());
        output.write(std::string(100000, 'y'));
    }  // a failure part-way: the output is destroyed uncommitted
    EXPECT_EQ(contents(target), "EARLIER\n");
    EXPECT_EQ(filesIn(t.directory.path()), 1u);
    {
        OutputFile fresh((t.directory.path() / "new.csv").string());
        fresh.write("half");
    }
    EXPECT_FALSE(std::filesystem::exists(t.directory.path() / "new.csv"));
    EXPECT_EQ(filesIn(t.directory.path()), 1u);
}

TEST(OutputFileTest, WhatCannotBeCreatedSaysSo) {
    TestPlatform t;
    try {
        OutputFile folder(t.directory.path().string());
        FAIL() << "a folder was taken as a file";
    } catch (const OutputFailure& failure) {
        EXPECT_TRUE(failure.cannotCreate);
        EXPECT_NE(failure.message.find("it is a folder"), std::string::npos);
    }
    EXPECT_THROW(OutputFile((t.directory.path() / "no" / "such.csv").string()), OutputFailure);
    // A device takes the bytes in place; there is no temporary file.
    OutputFile device("/dev/null");
    EXPECT_TRUE(device.temporaryPath().empty());
    device.write("gone");
    device.commit();
}

}  // namespace
