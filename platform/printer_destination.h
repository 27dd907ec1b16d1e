// platform/printer_destination.h: where the printer's bytes go.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/device_error.h"

// A write that failed. `resumeAt` is where a retry of the same bytes begins:
// the bytes before it reached the paper (or the file) already, so a retry
// sends only the rest and nothing is printed twice. `stillOpen` is true when
// the destination can go on (a file, a document, a command that is only
// slow); otherwise the retry opens the destination afresh.
struct DestinationFailure {
    DeviceError error;
    std::size_t resumeAt = 0;
    bool stillOpen = false;
};

// A place printer bytes go: a device, a file, a command's input, a PDF.
class PrinterDestination {
public:
    virtual ~PrinterDestination() = default;
    // Writes all the bytes or throws DestinationFailure (25, 27 or 68).
    virtual void write(std::string_view bytes) = 0;
    // Completes the job: what was written reaches its end (a document gets
    // its closing part, a command the end of its input). Throws
    // DestinationFailure when that fails; calling it again retries it.
    virtual void finish() = 0;
    // Closes the destination as it stands, completing it where that can be
    // done without a failure to report. Never throws.
    virtual void close() = 0;
};
