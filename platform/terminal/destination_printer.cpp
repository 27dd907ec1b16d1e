#include "platform/terminal/destination_printer.h"

#include "platform/device_error.h"

DestinationPrinter::DestinationPrinter(Opener open, std::function<void()> beforeSend)
    : open_(std::move(open)), beforeSend_(std::move(beforeSend)) {}

void DestinationPrinter::send(std::string_view bytes) {
    beforeSend_();
    if (!destination_) destination_ = open_();
    try {
        destination_->write(bytes);
    } catch (const DeviceError&) {
        // A destination that failed may be dead (a command that exited, a
        // port that went away); the retry opens it afresh and sends the
        // same bytes again whole.
        destination_->close();
        destination_.reset();
        throw;
    }
}

void DestinationPrinter::setLineWidth(int) {}

void DestinationPrinter::finishJob() {
    if (!destination_) return;
    destination_->close();
    destination_.reset();
}
