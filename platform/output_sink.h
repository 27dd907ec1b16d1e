// platform/output_sink.h: where a run's output goes as it is made: a file
// (platform/output_file.h) for the command line, memory
// (platform/memory_output.h) for an answer of the server.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

class OutputSink {
public:
    virtual ~OutputSink() = default;

    // Appends bytes.
    virtual void write(std::string_view bytes) = 0;

    // A stream onto write(); a failure to write throws out of the stream's
    // operation.
    virtual std::ostream& stream() = 0;

    // The path of a temporary file that a writer with a path of its own (the
    // PDF pages) may write through before anything is written here; empty
    // when there is none (standard output, a device, a pipe, memory).
    virtual const std::string& temporaryPath() const = 0;
};
