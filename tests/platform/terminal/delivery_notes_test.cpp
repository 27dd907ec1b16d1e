// The lines told after the program: which printer runs leave one, and the
// hint when no printer was found without one being chosen.
#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/delivery_notes.h"
#include "platform/device_error.h"
#include "platform/terminal/printer_destinations.h"
#include "testbed/test_platform.h"

namespace {

using Lines = std::vector<std::string>;

// One printer run to `setting`: one line, then the job finished.
void printRun(const std::string& setting, DeliveryNotes& notes) {
    const auto destination = openPrinterDestination(setting, Paper::letter, notes);
    destination->write("a line\r\n\x0c");
    destination->finish();
}

TEST(DeliveryNotesTest, RunsToFilesAndPdfsAreToldOnceEachInTheirOrder) {
    TemporaryDirectory directory;
    const std::string file = (directory.path() / "tables.prn").string();
    const std::string pdf = (directory.path() / "tables.pdf").string();
    DeliveryNotes notes("tables");
    printRun(file, notes);
    printRun("pdf:" + pdf, notes);
    printRun("/dev/null", notes);  // a device: the user sees where it goes
    printRun("|cat > /dev/null", notes);
    EXPECT_EQ(notes.takeLines(), (Lines{"tables written to " + file, "tables written to " + pdf}));
    EXPECT_EQ(notes.takeLines(), Lines{});
}

TEST(DeliveryNotesTest, ARunGivenUpBeforeItsFirstLineLeavesNoLine) {
    TemporaryDirectory directory;
    DeliveryNotes notes("order form");
    const std::string unused = (directory.path() / "unused").string();
    for (const std::string& setting : {unused + ".prn", "pdf:" + unused + ".pdf"}) {
        openPrinterDestination(setting, Paper::letter, notes)->close();
    }
    const auto destination = openPrinterDestination((directory.path() / "form.prn").string(), Paper::letter, notes);
    destination->write("a line\r\n");
    destination->close();  // given up after a line: the line is on the paper
    EXPECT_EQ(notes.takeLines(), Lines{"order form written to " + (directory.path() / "form.prn").string()});
}

TEST(DeliveryNotesTest, NoPrinterWithoutOneChosenIsNotOnLineWithTheHintOnce) {
    if (std::filesystem::exists(defaultPrinterPort)) GTEST_SKIP() << "this machine has " << defaultPrinterPort;
    // No print server answers here, so there is no default destination.
    ::setenv("CUPS_SERVER", "/quillmoor-no-such-folder/cups.sock", 1);
    DeliveryNotes notes("tables");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            openPrinterDestination("", Paper::letter, notes)->write("a line\r\n");
            ADD_FAILURE() << "printed without a printer";
        } catch (const DeviceError& error) {
            EXPECT_EQ(error.number, printerOffLine);
        }
    }
    ::unsetenv("CUPS_SERVER");
    const Lines lines = notes.takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("QUILLMOOR_PRINTER"), std::string::npos);
    EXPECT_NE(lines[0].find("cups:"), std::string::npos);
    EXPECT_EQ(notes.takeLines(), Lines{});
}

}  // namespace
