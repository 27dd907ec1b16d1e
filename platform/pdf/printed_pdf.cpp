#include "platform/pdf/printed_pdf.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device_error.h"
#include "platform/pdf/pdf_destination.h"

namespace {

// A file name of its own in the temporary folder, removed when done.
struct ScratchFile {
    std::string path;
    ScratchFile() {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/quillmoor-pdf.XXXXXX";
        const int fd = ::mkstemp(path.data());
        if (fd < 0) throw DeviceError{printerOffLine, ""};
        ::close(fd);
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

std::string printedPdf(std::string_view printerBytes, Paper paper) {
    ScratchFile scratch;
    {
        const auto destination = openPdfDestination(scratch.path, paper);
        destination->write(printerBytes);
        destination->close();
    }
    std::ifstream in(scratch.path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
