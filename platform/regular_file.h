// platform/regular_file.h: a small file read whole, without ever waiting on
// it: a named pipe, a device or a folder in its place is refused unread.
#pragma once

#include <cstddef>
#include <string>

struct RegularFileRead {
    enum class Outcome {
        read,        // `bytes` holds the whole file
        missing,     // nothing by that name (or a folder on its path is missing)
        notRegular,  // a named pipe, a device, a socket or a folder
        tooLarge,    // more than the limit of bytes
        unreadable,  // there, but it cannot be opened or read (permissions, a bad disk)
    };
    Outcome outcome = Outcome::unreadable;
    std::string bytes;
};

// The bytes of the regular file at `path` (a symbolic link is followed), if
// it holds at most `limit` bytes. Opening never blocks, and no more than
// `limit` + 1 bytes are ever read, also from a file that grows meanwhile.
RegularFileRead readRegularFile(const std::string& path, std::size_t limit);
