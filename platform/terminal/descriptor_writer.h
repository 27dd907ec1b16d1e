// platform/terminal/descriptor_writer.h: writing to a printer without hanging.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

// How long a printer may take no byte at all before it counts as faulty
// (a switched-off printer often just stays busy). Only time the program was
// running counts: a program stopped with Ctrl-Z asked the printer for nothing.
inline constexpr std::chrono::milliseconds printerNoProgressLimit{10000};

// The outcome of writeAllWaiting: the errno of the failure (0 when every byte
// went, ETIMEDOUT when nothing went for the limit) and how many bytes the
// descriptor took, also when it failed part-way.
struct WriteOutcome {
    int error = 0;
    std::size_t written = 0;
};

// Writes all of `bytes` to `fd`, a descriptor in non-blocking mode, waiting
// while the other side is busy. Throws EndProgram when a signal asks the
// program to end meanwhile.
WriteOutcome writeAllWaiting(int fd, std::string_view bytes, std::chrono::milliseconds noProgressLimit);
