// tests/fuzz/fuzz_platform.h: the platform a fuzz target runs the program on.
//
// The test backends, except that the one data file is held in memory (a
// fuzz target runs thousands of inputs a second) and one open or read of it
// can be made to fail, so that the error recovery runs too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "testbed/test_platform.h"

// One planned failure: the `operation`-th open, length or read of the data
// file (counted from 1) throws DeviceError{number}. 0 plans none.
struct PlannedFault {
    int operation = 0;
    int number = 0;
};

// A single data file, held in memory, served under its name.
class MemoryRecordFiles final : public RecordFiles {
public:
    // The file `name` holds `bytes`; `fault` plans its one failure.
    MemoryRecordFiles(std::string name, std::string bytes, PlannedFault fault)
        : name_(std::move(name)), bytes_(std::move(bytes)), fault_(fault) {}

    // Opens the one file; any other name is missing (fileNotFound).
    std::unique_ptr<RecordFile> open(const std::string& name, std::size_t recordSize) override;

    // Counts one operation on the file and throws if it is the planned one.
    void operate();
    // The file's contents.
    const std::string& bytes() const { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
    PlannedFault fault_;
    int operations_ = 0;
};

// Every service the program needs, with the data file in memory and a
// keyboard that answers the error screens from a script.
struct FuzzPlatform {
    // The data file `fileName` holds `fileBytes`; the keyboard types `keys`.
    FuzzPlatform(std::string fileName, std::string fileBytes, PlannedFault fault, const std::string& keys)
        : keyboard(keys), files(std::move(fileName), std::move(fileBytes), fault) {}

    TextScreen screen;
    ScriptedKeyboard keyboard;
    RecordingTone tone;
    RecordingPrinter printer;
    FixedDate date;
    MemoryRecordFiles files;
    RecordingHandOver handOver;
    Platform platform{screen, keyboard, tone, printer, date, files, handOver};
};
