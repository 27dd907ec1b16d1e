// platform/printer_destination.h: where the printer's bytes go.
#pragma once

#include <string_view>

// A place printer bytes go: a device, a file, a command's input, a PDF.
class PrinterDestination {
public:
    virtual ~PrinterDestination() = default;
    // Writes all the bytes or throws DeviceError (25, 27 or 68).
    virtual void write(std::string_view bytes) = 0;
    // Completes and closes the destination. Never throws.
    virtual void close() = 0;
};
