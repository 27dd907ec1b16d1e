// platform/cups/cups_job.h: the lines that tell what became of a job handed
// to a print server queue.
#pragma once

#include <string>

#include "platform/cups/print_server.h"

// One line telling what became of job `id` of `pages` pages of
// `printedWork` on `queue`, by `status` as the server tells it now.
std::string jobFateLine(const std::string& queue, int id, int pages, const std::string& printedWork,
                        const JobStatus& status);

// The line for a job of `printedWork` that `queue` did not take.
std::string jobRefusedLine(const std::string& queue, const std::string& failure, const std::string& printedWork);
