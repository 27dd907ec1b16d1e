// platform/exit_status.h: the program's exit statuses, by the conventions of
// <sysexits.h> where one fits.
#pragma once

#include <sysexits.h>

namespace exitStatus {

inline constexpr int success = 0;
// No terminal the program can draw on, or a disk that cannot be read.
inline constexpr int failure = 1;
inline constexpr int usage = EX_USAGE;             // 64: a wrong option or value
inline constexpr int noInput = EX_NOINPUT;         // 66: a data file is missing or unusable
inline constexpr int unavailable = EX_UNAVAILABLE; // 69: the server cannot listen where it was asked to
inline constexpr int software = EX_SOFTWARE;       // 70: a failure nobody foresaw
inline constexpr int osError = EX_OSERR;           // 71: the system failed the server (it can take no connection)
inline constexpr int cannotCreate = EX_CANTCREAT;  // 73: the output cannot be created
inline constexpr int ioError = EX_IOERR;           // 74: the output could not be written
inline constexpr int config = EX_CONFIG;           // 78: the settings file cannot be used

}  // namespace exitStatus
