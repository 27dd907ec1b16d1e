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

class CupsDestination final : public PrinterDestination {
public:
    CupsDestination(std::shared_ptr<PrintServer> server, std::string setting, Paper paper, DeliveryNotes& notes,
                    QueueReasons reasons)
        : server_(std::move(server)), setting_(std::move(setting)), paper_(paper), notes_(notes), reasons_(reasons) {}
    ~CupsDestination() override { close(); }
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    // The queue is asked before anything is drawn, so that the user sees
    // "not on line" at the run's first line and a retry asks again; the
    // drawing's own failures are those of the "pdf:" destination.
    void write(std::string_view bytes) override {
        if (!pages_) {
            queue_ = readyQueue(setting_, false);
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
        readyQueue(queue_, true);
        if (!handOver()) throw DestinationFailure{DeviceError{printerOffLine, {}, told(refusal_)}, 0, true};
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
    // The queue named by `setting`, ready for a job. When it is not, a
    // failure that keeps the drawn pages when `keepPages` (the retry hands
    // them over), else one that opens the destination afresh.
    std::string readyQueue(const std::string& setting, bool keepPages) {
        try {
            return findReadyQueue(*server_, setting);
        } catch (const DeviceError& error) {
            // Kept, so that a job given up here is not handed over after all.
            if (keepPages) refusal_ = error.reason;
            throw DestinationFailure{DeviceError{error.number, {}, told(error.reason)}, 0, keepPages};
        }
    }

    // The reason as a failure carries it: only where the user chose a queue.
    std::string told(const std::string& reason) const { return reasons_ == QueueReasons::told ? reason : ""; }

    // Hands the drawn pages over as one job, noting it; false, with the
    // server's reason kept, when the queue does not take it.
    bool handOver() {
        const int pages = pages_->pagesDrawn();
        if (pages == 0) return true;  // nothing on paper: no job
        const SubmittedJob job = server_->submit({queue_, pagePath_, jobTitle, true});
        if (job.id == 0) {
            refusal_ = job.failure.empty() ? "the print server gave no reason" : job.failure;
            return false;
        }
        refusal_.clear();
        notes_.add([server = server_, queue = queue_, id = job.id, pages, work = notes_.printedWork()] {
            return jobFateLine(queue, id, pages, work, server->job(id));
        });
        return true;
    }

    void endJob() {
        pages_.reset();
        ::unlink(pagePath_.c_str());
        pagePath_.clear();
        refusal_.clear();
    }

    std::shared_ptr<PrintServer> server_;
    std::string setting_;
    Paper paper_;
    DeliveryNotes& notes_;
    QueueReasons reasons_;
    std::string queue_;
    std::string pagePath_;
    std::unique_ptr<PdfFileDestination> pages_;
    std::string refusal_;  // the server's reason when it last refused the job
};

}  // namespace

std::unique_ptr<PrinterDestination> openCupsDestination(std::shared_ptr<PrintServer> server,
                                                        const std::string& queue, Paper paper,
                                                        DeliveryNotes& notes, QueueReasons reasons) {
    return std::make_unique<CupsDestination>(std::move(server), queue, paper, notes, reasons);
}
