// platform/program_file.h: where the running program's own file is.
#pragma once

#include <filesystem>

// The running program's file, read from /proc/self/exe; empty where that
// cannot be read (no /proc).
std::filesystem::path programFile();
