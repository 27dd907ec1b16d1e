#include "platform/pdf/printed_pdf.h"

#include <fstream>
#include <iterator>

#include "platform/scratch_file.h"
#include "platform/pdf/pdf_destination.h"

std::string printedPdf(std::string_view printerBytes, Paper paper) {
    const ScratchFile scratch("quillmoor-pdf");
    {
        const auto destination = openPdfDestination(scratch.path(), paper);
        destination->write(printerBytes);
        destination->close();
    }
    std::ifstream in(scratch.path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
