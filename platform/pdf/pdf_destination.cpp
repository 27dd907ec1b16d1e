#include "platform/pdf/pdf_destination.h"

#include <optional>

#include "platform/pdf/page_geometry.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/printer_stream_reader.h"

namespace {

class PdfDestination final : public PdfFileDestination {
public:
    PdfDestination(std::string path, Paper paper) : path_(std::move(path)), geometry_(pageGeometry(paper)) {}

    // What the file still lacks goes first; a failure there is thrown
    // before the new bytes are read, so that the retry of the same bytes
    // neither loses nor doubles them. A failure after the bytes were read
    // says that all of them were taken: the retry only writes what is held.
    // The document stays open through every failure.
    void write(std::string_view bytes) override {
        try {
            if (!document_) {
                document_.emplace(path_, geometry_);
                pagesDrawn_ = 0;
            }
        } catch (const DeviceError& error) {
            throw DestinationFailure{error, 0, false};
        }
        writeHeld(0);
        if (bytes.empty()) return;
        reader_.read(bytes);
        addFinishedPages();
        writeHeld(bytes.size());
    }

    void finish() override {
        if (!document_) return;
        if (!readerFinished_) {
            reader_.finish();
            addFinishedPages();
            readerFinished_ = true;
        }
        try {
            document_->finish();
        } catch (const DeviceError& error) {
            throw DestinationFailure{error, 0, true};
        }
        document_.reset();
        reader_ = {};
        readerFinished_ = false;
    }

    void close() override {
        try {
            finish();
        } catch (const DestinationFailure&) {
            // Given up: the file keeps what it took.
        }
        document_.reset();
        reader_ = {};
        readerFinished_ = false;
    }

    ~PdfDestination() override { close(); }

    int pagesDrawn() const override { return pagesDrawn_; }

private:
    void writeHeld(std::size_t taken) {
        try {
            document_->writeHeld();
        } catch (const DeviceError& error) {
            throw DestinationFailure{error, taken, true};
        }
    }

    void addFinishedPages() {
        for (const PrintedPage& page : reader_.takeFinishedPages()) {
            document_->addPage(page);
            ++pagesDrawn_;
        }
    }

    std::string path_;
    PageGeometry geometry_;
    PrinterStreamReader reader_;
    std::optional<PdfDocument> document_;
    bool readerFinished_ = false;  // the stream's end was read: only the document's end is left
    int pagesDrawn_ = 0;
};

}  // namespace

std::unique_ptr<PdfFileDestination> openPdfDestination(const std::string& path, Paper paper) {
    return std::make_unique<PdfDestination>(path, paper);
}
