// platform/output_file.h: an output that is written whole or not at all,
// streamed as it is made.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/output_sink.h"
#include "platform/user_message.h"

// Why an output could not be written; `cannotCreate` is true when the file
// (or its temporary sibling) could not be made at all.
struct OutputFailure : MessageError {
    OutputFailure(bool created, std::string why) : MessageError(std::move(why)), cannotCreate(created) {}
    bool cannotCreate = false;  // the message names the file and the reason
};

// The file at `path` being written: "-", or a name of the file standard
// output already is (/dev/stdout, /dev/fd/1), is standard output written in
// place; a device or a pipe takes the bytes as they come; under /dev/ nothing
// is ever created; any other path gets a new temporary file beside it (a
// link, also a dangling one: beside the file it names, which is made), which
// replaces the file in one rename when the output is committed, so that no
// half-written file is ever left under its name. An existing file is
// replaced only when the user may write it, and the new one keeps its mode.
// An output destroyed before its commit removes its temporary file and leaves
// the file at `path` as it was. Every failure throws OutputFailure.
class OutputFile final : public OutputSink {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes (held in a buffer and written as it fills).
    void write(std::string_view bytes) override;

    // A stream onto write(): a failure to write throws OutputFailure out of
    // the stream's operation.
    std::ostream& stream() override;

    // The temporary file's path, for a writer that writes the file through a
    // path of its own before anything is written here; empty for standard
    // output, a device or a pipe.
    const std::string& temporaryPath() const override;

    // Writes what is held and, for a file, syncs it and renames it into place.
    void commit();

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

// Removes the temporary file of the output being written, if there is one:
// for a signal that ends the program (async-signal-safe).
void removePendingOutput();

// Writes `bytes` to the file at `path` as one OutputFile.
void writeOutputFile(const std::string& path, std::string_view bytes);
