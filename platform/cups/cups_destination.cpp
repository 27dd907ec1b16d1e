#include "platform/cups/cups_destination.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/cups/cups_job.h"
#include "platform/cups/cups_queue.h"
#include "platform/device_error.h"
#include "platform/pdf/pdf_destination.h"

namespace {

// The job's name on the queue.
constexpr const char* jobTitle = "QUILLMOOR TIMES";

// A new empty file for the job's pages in the temporary folder, or empty
// when none can be made.
std::string newPageFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/quillmoor-XXXXXX.pdf";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    return path;
}

// The queue named by `setting`, ready for a job; a failure that opens the
// destination afresh at the retry when it is not.
std::string readyQueue(const std::string& setting) {
    try {
        return findReadyQueue(setting);
    } catch (const DeviceError& error) {
        throw DestinationFailure{error, 0, false};
    }
}

class CupsDestination final : public PrinterDestination {
public:
    CupsDestination(std::string setting, Paper paper, DeliveryNotes& notes)
        : setting_(std::move(setting)), paper_(paper), notes_(notes) {}
    ~CupsDestination() override { close(); }
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    // The queue is asked before anything is drawn, so that the user sees
    // "not on line" at the run's first line and a retry asks again; the
    // drawing's own failures are those of the "pdf:" destination.
    void write(std::string_view bytes) override {
        if (!pages_) {
            queue_ = readyQueue(setting_);
            pagePath_ = newPageFile();
            if (pagePath_.empty()) throw DestinationFailure{DeviceError{printerOffLine, {}}, 0, false};
            pages_ = openPdfDestination(pagePath_, paper_);
        }
        pages_->write(bytes);
    }

    // The pages are completed, then handed over while the queue takes
    // jobs; a queue that went away or stopped since the first write shows
    // "not on line" again, and the retry hands the same pages over.
    void finish() override {
        if (!pages_) return;
        pages_->finish();
        try {
            findReadyQueue(queue_);
        } catch (const DeviceError& error) {
            // Kept, so that a job given up here is not handed over after all.
            refusal_ = "the queue is missing, stopped or refusing jobs";
            throw DestinationFailure{error, 0, true};
        }
        if (!handOver()) throw DestinationFailure{DeviceError{printerOffLine, {}}, 0, true};
        endJob();
    }

    void close() override {
        if (!pages_) return;
        pages_->close();
        // A job whose queue was not ready or refused it at the finish was
        // given up by the user there; any other is handed over as it stands.
        if (refusal_.empty()) handOver();
        if (!refusal_.empty())
            notes_.add([line = jobRefusedLine(queue_, refusal_, notes_.printedWork())] { return line; });
        endJob();
    }

private:
    // Hands the drawn pages over as one job, noting it; false, with the
    // server's reason kept, when the queue does not take it.
    bool handOver() {
        const int pages = pages_->pagesDrawn();
        if (pages == 0) return true;  // nothing on paper: no job
        const SubmittedJob job = submitPdfJob(queue_, pagePath_, jobTitle);
        if (job.id == 0) {
            refusal_ = job.failure;
            return false;
        }
        refusal_.clear();
        notes_.add([queue = queue_, id = job.id, pages, work = notes_.printedWork()] {
            return jobFateLine(queue, id, pages, work);
        });
        return true;
    }

    void endJob() {
        pages_.reset();
        ::unlink(pagePath_.c_str());
        pagePath_.clear();
        refusal_.clear();
    }

    std::string setting_;
    Paper paper_;
    DeliveryNotes& notes_;
    std::string queue_;
    std::string pagePath_;
    std::unique_ptr<PdfFileDestination> pages_;
    std::string refusal_;  // the server's reason when it last refused the job
};

}  // namespace

std::unique_ptr<PrinterDestination> openCupsDestination(const std::string& queue, Paper paper, DeliveryNotes& notes) {
    return std::make_unique<CupsDestination>(queue, paper, notes);
}
