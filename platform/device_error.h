// platform/device_error.h: the one road for failures of devices and files.
//
// A platform service that fails throws DeviceError; the operation is wrapped
// once, where it is performed, so that the error recovery can repeat exactly
// that operation.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Error numbers with a screen of their own; any other number gets the
// "Program error #" screen.
enum ErrorNumber : int {
    printerFault = 25,       // printer switched off or faulty
    printerOutOfPaper = 27,  // out of paper
    fileNotFound = 53,       // data file or program missing
    printerOffLine = 68,     // printer not on line, no device
    diskNotReady = 71,       // the file cannot be read now (retry may help)
    diskMediaError = 72,     // the file cannot be read at all
    unexpectedFailure = 99,  // anything else
    // Not a number of a device's: a data file that holds no whole record.
    fileTooShort = 1000,
};

struct DeviceError {
    // Written as DeviceError{number, name} or DeviceError{number, {}, reason},
    // and as {number, name} where a DeviceError is expected: not explicit.
    // cppcheck-suppress noExplicitConstructor
    DeviceError(int errorNumber = unexpectedFailure, std::string missingName = {}, std::string why = {})
        : number(errorNumber), name(std::move(missingName)), reason(std::move(why)) {}

    int number = unexpectedFailure;
    // For fileNotFound and fileTooShort: the name of the file or program, as
    // its screen shows it. Empty for the other numbers.
    std::string name;
    // Why, in one line of UTF-8 text, where the device's own server said
    // (a print server's queue that is stopped); empty when nothing more is
    // known. The "not on line" screen shows it below its prompt.
    std::string reason;
    // For a data file of fileNotFound: every folder it was looked for in, in
    // order (see platform/data_folders.h). Empty for the others.
    std::vector<std::filesystem::path> foldersSearched;
};

// A data file found where something else than a file stands (a folder, a
// named pipe): the media error with the reason naming it.
inline bool unusableDataFile(const DeviceError& error) {
    return error.number == diskMediaError && !error.reason.empty();
}

// The error of a data file `name` that none of `folders` holds.
inline DeviceError missingDataFileError(std::string name, std::vector<std::filesystem::path> folders) {
    DeviceError error{fileNotFound, std::move(name)};
    error.foldersSearched = std::move(folders);
    return error;
}
