/*
 * Builds one-line reports on print jobs purely from its arguments; it keeps no state and asks no
 * server, so the caller must fetch the status first.
 */
#include "platform/cups/cups_job.h"

namespace {

std::string pagesText(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

}  // namespace

std::string jobFateLine(const std::string& queue, int id, int pages, const std::string& printedWork,
                        const JobStatus& status) {
    std::string sent = pagesText(pages) + " sent to printer " + queue + " as job " + std::to_string(id);
    const std::string job = "job " + std::to_string(id) + " on printer " + queue;
    const std::string what = " (" + printedWork + ", " + pagesText(pages) + ")";
    // The colon belongs to this piece, so an empty reason leaves no stray punctuation: aborted
    // with "jammed" gives "job 7 on printer Q failed: jammed (W, 2 pages)".
    const std::string because = status.reason.empty() ? "" : ": " + status.reason;
    switch (status.stage) {
    case JobStage::completed:
        return sent;
    case JobStage::pending:
    case JobStage::processing:
        return sent + " (not printed yet)";
    case JobStage::held:
        return sent + " (held by the print server" + because + ")";
    case JobStage::stopped:
        return job + " stopped" + because + what;
    case JobStage::canceled:
        return job + " was canceled" + what;
    case JobStage::aborted:
        return job + " failed" + because + what;
    // Without a default case, compilers can warn when a new stage has no line here.
    case JobStage::unknown:
        break;
    }
    return sent + " (the print server cannot say what became of it: " + status.reason + ")";
}

// Quotes no job number, since a job not taken has only id 0.
std::string jobRefusedLine(const std::string& queue, const std::string& failure, const std::string& printedWork) {
    return printedWork + " not printed: printer " + queue + " did not take the job: " + failure;
}
