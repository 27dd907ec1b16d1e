#include "platform/terminal/exec_hand_over.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "testbed/test_platform.h"

namespace {

// The hand-over looks in the current directory: each test works in a
// temporary one.
class ExecHandOverTest : public testing::Test {
protected:
    ExecHandOverTest() : before_(std::filesystem::current_path()) { std::filesystem::current_path(directory.path()); }
    ~ExecHandOverTest() override { std::filesystem::current_path(before_); }

    // A shell script that writes its name and its number of arguments to
    // `report`.
    void writeProgram(const std::string& name, const std::string& report) const {
        directory.writeFile(name, "#!/bin/sh\necho \"$(basename \"$0\") $#\" > " + report + "\n");
        ::chmod((directory.path() / name).c_str(), 0755);
    }

    std::string report(const std::string& name) const {
        std::ifstream in(directory.path() / name);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // Hands over in a child process, which the program replaces; returns
    // the child's exit status.
    int handOverInChild(const std::string& programName) {
        const pid_t child = ::fork();
        if (child == 0) {
            ExecHandOver childHandOver([] {}, [] {});
            try {
                childHandOver.handOverTo(programName);
            } catch (const DeviceError&) {
                ::_exit(53);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TemporaryDirectory directory;
    std::vector<std::string> terminal;  // what the hand-over did with the terminal
    ExecHandOver handOver{[this] { terminal.push_back("leave"); }, [this] { terminal.push_back("resume"); }};

private:
    std::filesystem::path before_;
};

TEST_F(ExecHandOverTest, AMissingProgramIsNamedAndTheTerminalIsNotTouched) {
    try {
        handOver.handOverTo("DEMO");
        FAIL() << "the hand-over returned";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number, fileNotFound);
        EXPECT_EQ(error.name, "DEMO");
    }
    EXPECT_TRUE(terminal.empty());
}

TEST_F(ExecHandOverTest, AFileThatCannotBeStartedIsNamedAndTheTerminalTakenBack) {
    directory.writeFile("ORDER", "not a program\n");
    ::chmod((directory.path() / "ORDER").c_str(), 0755);
    try {
        handOver.handOverTo("ORDER");
        FAIL() << "the hand-over returned";
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.number, fileNotFound);
        EXPECT_EQ(error.name, "ORDER");
    }
    EXPECT_EQ(terminal, (std::vector<std::string>{"leave", "resume"}));
}

TEST_F(ExecHandOverTest, TheNameItselfIsStartedBeforeNameDotExeAndGetsNoArguments) {
    writeProgram("DEMO.EXE", "exe.report");
    EXPECT_EQ(handOverInChild("DEMO"), 0);
    EXPECT_EQ(report("exe.report"), "DEMO.EXE 0\n");

    writeProgram("DEMO", "plain.report");
    EXPECT_EQ(handOverInChild("DEMO"), 0);
    EXPECT_EQ(report("plain.report"), "DEMO 0\n");
}

TEST_F(ExecHandOverTest, TheFirstExecutableRegularFileIsStarted) {
    writeProgram("DEMO.EXE", "exe.report");
    // Neither a folder nor a file that may not be run stands in its way, and
    // with nothing runnable the terminal is not touched.
    std::filesystem::create_directory(directory.path() / "DEMO");
    EXPECT_EQ(handOverInChild("DEMO"), 0);
    EXPECT_EQ(report("exe.report"), "DEMO.EXE 0\n");

    directory.writeFile("ORDER", "#!/bin/sh\n");
    ::chmod((directory.path() / "ORDER").c_str(), 0644);
    EXPECT_THROW(handOver.handOverTo("ORDER"), DeviceError);
    EXPECT_TRUE(terminal.empty());
}

}  // namespace
