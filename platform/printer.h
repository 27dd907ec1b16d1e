// platform/printer.h: the printer service.
#pragma once

#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    // Sends raw bytes (text, control codes, CR LF) to the printer. Throws
    // DeviceError (printerFault, printerOutOfPaper, printerOffLine) when the
    // printer cannot take them; a retry with the same bytes sends what did
    // not reach the printer, so the printout is as if nothing had failed.
    virtual void send(std::string_view bytes) = 0;
    // Sets the printer's line width in columns (78 once the printer is chosen).
    virtual void setLineWidth(int columns) = 0;
    // Ends the print job, if one is open: what was sent is made complete (a
    // document's end written, a pipe's command sees the end of its input).
    // Throws DeviceError when that fails; the job stays open and a retry
    // completes it.
    virtual void finishJob() = 0;
    // Ends the print job, if one is open, without reporting a failure: for a
    // job the user gave up. Never throws.
    virtual void abandonJob() = 0;
};
