#include "platform/terminal/printer_destinations.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "platform/terminal/command_destination.h"
#include "platform/terminal/terminal_session.h"
#include "testbed/test_platform.h"

namespace {

// As the program does from its start: a reader that has gone is a failed
// write, not the end of the test by SIGPIPE.
class SignalsAsInTheProgram : public testing::Environment {
    void SetUp() override { ignoreSignalsTurnedIntoErrors(); }
};
const auto* const signalsSetUp = testing::AddGlobalTestEnvironment(new SignalsAsInTheProgram);

// Where the destinations' notes on finished jobs go.
DeliveryNotes jobNotes{"tables"};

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
        const auto destination = openPrinterDestination(setting, Paper::letter, jobNotes);
        destination->write(bytes);
        destination->finish();
    } catch (const DeviceError& error) {
        return error.number;
    } catch (const DestinationFailure& failure) {
        return failure.error.number;
    }
    return 0;
}

TEST(PrinterDestinationsTest, AFileIsAppendedToAndCreatedWhenMissing) {
    TemporaryDirectory directory;
    directory.writeFile("old.prn", "first job\r\n");
    for (const std::string name : {"old.prn", "new.prn"}) {
        const auto destination = openPrinterDestination((directory.path() / name).string(), Paper::letter, jobNotes);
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
        const auto destination = openPrinterDestination(setting, Paper::letter, jobNotes);
        destination->write("page one\r\n");
        destination->write("\x0c");
        destination->finish();  // the command sees the end of its input and ends
    }
    EXPECT_EQ(fileContents(direct), "page one\r\n\x0c");
    EXPECT_EQ(fileContents(shell), "page one\r\n\x0c");
}

TEST(PrinterDestinationsTest, ACommandThatEndsAtOnceIsNotOnLine) {
    // More than a pipe holds, so the write must wait for a reader that has
    // gone: a broken pipe, reported instead of ending this program.
    EXPECT_EQ(failureOf("|true", std::string(1 << 20, 'x')), printerOffLine);
}

TEST(PrinterDestinationsTest, ACommandRunsInASessionOfItsOwnAndIsWaitedForWhenLeftRunning) {
    TemporaryDirectory directory;
    const std::string report = (directory.path() / "session").string();
    // Field 6 of the stat line is the process's session.
    auto destination =
        openPrinterDestination("|cut -d' ' -f6 /proc/self/stat > " + report + "; sleep 0.3", Paper::letter, jobNotes);
    destination->write("x");
    destination->close();  // given up: not waited for now
    EXPECT_EQ(unfinishedPrinterCommands(), 1);
    int notes = 0;
    waitForPrinterCommands([&] { ++notes; });
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(unfinishedPrinterCommands(), 0);
    EXPECT_NE(std::stol(fileContents(report)), static_cast<long>(::getsid(0)));
    waitForPrinterCommands([&] { ++notes; });  // nothing left: no note
    EXPECT_EQ(notes, 1);
}

TEST(PrinterDestinationsTest, TheUsersOwnTerminalIsNoPrinter) {
    const int terminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no controlling terminal here";
    ::close(terminal);
    EXPECT_EQ(failureOf("/dev/tty", "\x1b-1"), printerOffLine);
}

TEST(PrinterDestinationsTest, AFileOverTheSizeLimitIsOutOfPaperAndTheRetryGoesOnMidLine) {
    TemporaryDirectory directory;
    const std::string file = (directory.path() / "limited.prn").string();
    rlimit before = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < 4096) GTEST_SKIP() << "the file size limit is too low";
    rlimit limited = before;
    limited.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    int number = 0;
    std::size_t resumeAt = 0;
    try {
        openPrinterDestination(file, Paper::letter, jobNotes)->write("first line\r\n");
    } catch (const DestinationFailure& failure) {
        number = failure.error.number;
        resumeAt = failure.resumeAt;
    }
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    EXPECT_EQ(number, printerOutOfPaper);
    EXPECT_EQ(resumeAt, 10u);
    EXPECT_EQ(fileContents(file), "first line");
}

}  // namespace
