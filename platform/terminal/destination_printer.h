// platform/terminal/destination_printer.h: the printer over a destination
// that is opened for each print job.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/printer_destination.h"

class DestinationPrinter final : public Printer {
public:
    // Opens the destination of a new job; throws DeviceError when it cannot.
    using Opener = std::function<std::unique_ptr<PrinterDestination>()>;

    // `open` is called at the first send of every job; `beforeSend` runs
    // before every send (the screen is brought up to date there, so that the
    // user sees the progress of a run while the printer works).
    DestinationPrinter(Opener open, std::function<void()> beforeSend);

    void send(std::string_view bytes) override;
    // The program lays out every line within the width itself; the bytes go
    // to the destination unchanged.
    void setLineWidth(int columns) override;
    void finishJob() override;
    void abandonJob() override;

private:
    // The bytes of the send that failed part-way, and how many of them the
    // printer has; a retry of the same bytes sends only the rest.
    struct PartlySent {
        std::string bytes;
        std::size_t sent = 0;
    };

    Opener open_;
    std::function<void()> beforeSend_;
    std::unique_ptr<PrinterDestination> destination_;
    PartlySent partlySent_;
};
