// platform/printer.h: the printer service.
#pragma once

#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    // Sends raw bytes (text, control codes, CR LF) to the printer. Throws
    // DeviceError (printerFault, printerOutOfPaper, printerOffLine) when the
    // printer cannot take them; a retry sends the same bytes again whole.
    virtual void send(std::string_view bytes) = 0;
    // Sets the printer's line width in columns (78 once the printer is chosen).
    virtual void setLineWidth(int columns) = 0;
    // Ends the print job, if one is open: the destination is closed so that
    // what was sent is complete (a pipe's command sees the end of its input).
    // Never throws.
    virtual void finishJob() = 0;
};
