#include "platform/pdf/pdf_destination.h"

#include <cstdlib>
#include <optional>

#include "platform/pdf/page_geometry.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/printer_stream_reader.h"

namespace {

class PdfDestination final : public PrinterDestination {
public:
    PdfDestination(std::string path, Paper paper) : path_(std::move(path)), geometry_(pageGeometry(paper)) {}

    // A failure is thrown before the bytes are read, so that a retry of the
    // same bytes neither loses nor doubles them.
    void write(std::string_view bytes) override {
        if (!document_) document_.emplace(path_, geometry_);
        document_->checkWritten();
        reader_.read(bytes);
        addFinishedPages();
    }

    void close() override {
        if (!document_) return;
        reader_.finish();
        addFinishedPages();
        document_.reset();
        reader_ = {};
    }

    ~PdfDestination() override { close(); }

private:
    void addFinishedPages() {
        for (const PrintedPage& page : reader_.takeFinishedPages()) document_->addPage(page);
    }

    std::string path_;
    PageGeometry geometry_;
    PrinterStreamReader reader_;
    std::optional<PdfDocument> document_;
};

}  // namespace

std::unique_ptr<PrinterDestination> openPdfDestination(const std::string& path) {
    const char* paper = std::getenv("QUILLMOOR_PDF_PAPER");
    return std::make_unique<PdfDestination>(path, paperNamed(paper != nullptr ? paper : ""));
}
