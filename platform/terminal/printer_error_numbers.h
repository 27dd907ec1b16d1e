// platform/terminal/printer_error_numbers.h: the system's printer failures as
// the program's error numbers (25 fault, 27 out of paper, 68 not on line).
#pragma once

// How a destination that could not be opened is reported: `error` is the
// errno of the failed open or start.
int printerErrorNumberForOpen(int error);

// How a failed write is reported: `error` is the errno of the write;
// `reportsOffLine` is true when the printer port's status says off line.
int printerErrorNumberForWrite(int error, bool reportsOffLine);

// The failure a parallel printer port's status byte (LPGETSTATUS) shows
// before anything is sent, or 0 when the printer is ready to take bytes.
int printerErrorNumberForStatus(int status);

// True when the printer port's status byte says the printer is off line.
bool statusSaysOffLine(int status);
