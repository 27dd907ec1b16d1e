// platform/terminal/descriptor_writer.h: writing to a printer without hanging.
#pragma once

#include <chrono>
#include <string_view>

// How long a printer may take no byte at all before it counts as faulty
// (a switched-off printer often just stays busy).
inline constexpr std::chrono::milliseconds printerNoProgressLimit{10000};

// Writes all of `bytes` to `fd`, a descriptor in non-blocking mode, waiting
// while the other side is busy. Returns 0 when everything went, otherwise the
// errno of the failure, or ETIMEDOUT when nothing went for `noProgressLimit`.
// Throws EndProgram when a signal asks the program to end meanwhile.
int writeAllWaiting(int fd, std::string_view bytes, std::chrono::milliseconds noProgressLimit);
