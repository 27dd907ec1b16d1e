#include "platform/terminal/printer_destinations.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "tests/support/test_platform.h"

namespace {

std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The error number of opening `setting` and writing `bytes` to it, or 0
// when both succeed.
int failureOf(const std::string& setting, const std::string& bytes) {
    try {
        const auto destination = openPrinterDestination(setting);
        destination->write(bytes);
        destination->close();
    } catch (const DeviceError& error) {
        return error.number;
    }
    return 0;
}

TEST(PrinterDestinationsTest, AFileIsAppendedToAndCreatedWhenMissing) {
    TemporaryDirectory directory;
    directory.writeFile("old.prn", "first job\r\n");
    for (const std::string name : {"old.prn", "new.prn"}) {
        const auto destination = openPrinterDestination((directory.path() / name).string());
        destination->write("line\r\n");
        destination->write("\x1b-1");
        destination->close();
    }
    EXPECT_EQ(fileContents(directory.path() / "old.prn"), "first job\r\nline\r\n\x1b-1");
    EXPECT_EQ(fileContents(directory.path() / "new.prn"), "line\r\n\x1b-1");
}

TEST(PrinterDestinationsTest, FaultsOfTheSystemBecomeTheProgramsErrorNumbers) {
    TemporaryDirectory directory;
    const std::string fifo = (directory.path() / "no-reader").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string setting;
        int number;
        const char* why;
    } cases[] = {
        {"/dev/full", printerOutOfPaper, "a device with no room: out of paper"},
        {(directory.path() / "missing" / "out.prn").string(), printerOffLine, "a directory that is not there"},
        {fifo, printerOffLine, "a pipe nobody reads: nothing on line"},
        {"/dev/quillmoor-no-such-port", printerOffLine, "a device that is not there"},
        {"|quillmoor-no-such-command", printerOffLine, "a command that cannot be started"},
        {"|", printerOffLine, "no command at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(failureOf(c.setting, "line\r\n"), c.number);
    }
    // A missing device is reported, never replaced by a file of its name.
    EXPECT_FALSE(std::filesystem::exists("/dev/quillmoor-no-such-port"));
}

TEST(PrinterDestinationsTest, ACommandTakesTheBytesWithOrWithoutTheShell) {
    TemporaryDirectory directory;
    const std::string direct = (directory.path() / "direct.prn").string();
    const std::string shell = (directory.path() / "shell.prn").string();
    // Plain words are split on blanks; a redirection needs the shell.
    for (const std::string& setting : {"|  tee   " + direct, "|cat > " + shell}) {
        SCOPED_TRACE(setting);
        const auto destination = openPrinterDestination(setting);
        destination->write("page one\r\n");
        destination->write("\x0c");
        destination->close();  // the command sees the end of its input and ends
    }
    EXPECT_EQ(fileContents(direct), "page one\r\n\x0c");
    EXPECT_EQ(fileContents(shell), "page one\r\n\x0c");
}

TEST(PrinterDestinationsTest, ACommandThatEndsAtOnceIsNotOnLine) {
    // More than a pipe holds, so the write must wait for a reader that has
    // gone: a broken pipe, reported instead of ending this program.
    EXPECT_EQ(failureOf("|true", std::string(1 << 20, 'x')), printerOffLine);
}

}  // namespace
