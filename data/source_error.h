// data/source_error.h: a fault in a source of the data files.
#pragma once

#include <stdexcept>
#include <string>

namespace datapack {

// A source that cannot be packed: the file, the line (counted from 1) and the
// reason; what() reads "file:line: reason", as compilers name a fault.
class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int line, std::string reason);

    // The source file as it was named to the packer.
    const std::string& file() const { return file_; }
    // The line at fault, counted from 1.
    int line() const { return line_; }
    // What is wrong with the line, in a few words.
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    int line_;
    std::string reason_;
};

}  // namespace datapack
