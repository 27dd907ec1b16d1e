// platform/cups/cups_job.h: one PDF job on a print server queue, from its
// hand-over to its end.
#pragma once

#include <string>

// What happened when a job was handed over.
struct SubmittedJob {
    int id = 0;           // the server's job number; 0 when the job was not taken
    std::string failure;  // the server's reason when it was not
};

// Hands the PDF file at `path` to `queue` as one job named `title`: created,
// its one document sent, and closed, so that the server starts on it.
SubmittedJob submitPdfJob(const std::string& queue, const std::string& path, const std::string& title);

// One line telling what became of job `id` of `pages` pages of
// `printedWork` on `queue`, as the server tells it now.
std::string jobFateLine(const std::string& queue, int id, int pages, const std::string& printedWork);

// The line for a job of `printedWork` that `queue` did not take.
std::string jobRefusedLine(const std::string& queue, const std::string& failure, const std::string& printedWork);
