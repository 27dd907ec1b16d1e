#include "platform/pdf/printed_pdf.h"

#include <fstream>
#include <iterator>

#include "platform/scratch_file.h"
#include "platform/pdf/pdf_destination.h"
#include "platform/pdf/printer_font.h"

namespace {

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
    const ScratchFile scratch("quillmoor-pdf");
    try {
        const auto destination = openPdfDestination(scratch.path(), paper);
        destination->write(printerBytes);
        destination->finish();
    } catch (const DestinationFailure& failure) {
        throw DeviceError{failure.error.number, {}, writeFailureReason(failure.error, scratch.path())};
    }
    std::ifstream in(scratch.path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
