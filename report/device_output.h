// report/device_output.h: lines and control sequences on the run's device.
//
// Every control sequence and every printed line is one printer operation of
// its own, performed through the error recovery, so that a retry sends again
// exactly the bytes that failed and nothing around them is repeated.
#pragma once

#include <string_view>

struct SessionState;
struct Platform;

// Sends one control sequence or one whole printed line to the printer.
void sendToPrinter(SessionState& session, Platform& platform, std::string_view bytes);

// On the screen writes `text` at the cursor and ends the line; on the printer
// prints it followed by CR LF.
void printLineToDevice(SessionState& session, Platform& platform, std::string_view text);

// Opens a printer run before its first output. A printer run that was left
// before its closing form feed may have left underlining on and the paper in
// the middle of a page, so this run then first turns underlining off and
// starts a new page.
void beginPrinterRun(SessionState& session, Platform& platform);

// Closes a printer run with its form feed; the next printer run starts as
// after a completed one.
void endPrinterRun(SessionState& session, Platform& platform);
