#include "platform/pdf/printed_pdf.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device_error.h"
#include "platform/pdf/pdf_destination.h"
#include "platform/pdf/printer_font.h"

namespace {

// A file name of its own in the temporary folder, removed when done.
struct ScratchFile {
    std::string path;
    ScratchFile() {
        const char* variable = std::getenv("TMPDIR");
        const std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
        path = folder + "/quillmoor-pdf.XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0) throw DeviceError{printerOffLine, {}, "no temporary file can be made in " + folder};
        ::close(fd);
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// The reason of a failure to write the pages into the scratch file.
std::string writeFailureReason(const DeviceError& error, const std::string& path) {
    return (error.number == printerOutOfPaper ? "no room for the pages in " : "the pages cannot be written to ") +
           path;
}

}  // namespace

std::string printedPdf(std::string_view printerBytes, Paper paper) {
    // Looked for first, so that a missing face is told by its name.
    if (const PrinterFontSearch font = searchPrinterFont(); !font.face)
        throw DeviceError{printerOffLine, {}, font.failure};
    ScratchFile scratch;
    try {
        const auto destination = openPdfDestination(scratch.path, paper);
        destination->write(printerBytes);
        destination->finish();
    } catch (const DestinationFailure& failure) {
        throw DeviceError{failure.error.number, {}, writeFailureReason(failure.error, scratch.path)};
    }
    std::ifstream in(scratch.path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
