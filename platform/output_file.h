// platform/output_file.h: an output that is written whole or not at all.
#pragma once

#include <string>
#include <string_view>

// Why an output could not be written; `cannotCreate` is true when the file
// (or its temporary sibling) could not be made at all.
struct OutputFailure {
    bool cannotCreate = false;
    std::string message;  // names the file and the reason
};

// Writes `bytes` to the file at `path`: first into a new temporary file in
// the same folder, which then replaces `path` in one rename, so that no
// half-written file is ever left under its name. "-" is standard output.
// Throws OutputFailure; the temporary file is removed on every failure.
void writeOutputFile(const std::string& path, std::string_view bytes);
