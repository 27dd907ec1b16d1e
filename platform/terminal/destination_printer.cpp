#include "platform/terminal/destination_printer.h"

#include "platform/device_error.h"

DestinationPrinter::DestinationPrinter(Opener open, std::function<void()> beforeSend)
    : open_(std::move(open)), beforeSend_(std::move(beforeSend)) {}

void DestinationPrinter::send(std::string_view bytes) {
    beforeSend_();
    // Other bytes than those that failed: the failed ones were given up.
    if (partlySent_.sent > 0 && bytes != partlySent_.bytes) partlySent_ = {};
    const std::size_t alreadySent = partlySent_.sent;
    if (!destination_) destination_ = open_();
    try {
        destination_->write(bytes.substr(alreadySent));
        partlySent_ = {};
    } catch (const DestinationFailure& failure) {
        const std::size_t sent = alreadySent + failure.resumeAt;
        partlySent_ = sent > 0 ? PartlySent{std::string(bytes), sent} : PartlySent{};
        // A destination that cannot go on (a command that exited, a port
        // that went away) is opened afresh by the retry.
        if (!failure.stillOpen) {
            destination_->close();
            destination_.reset();
        }
        throw failure.error;
    }
}

void DestinationPrinter::setLineWidth(int) {}

void DestinationPrinter::finishJob() {
    if (!destination_) return;
    try {
        destination_->finish();
    } catch (const DestinationFailure& failure) {
        throw failure.error;
    }
    destination_.reset();
    partlySent_ = {};
}

void DestinationPrinter::abandonJob() {
    if (destination_) destination_->close();
    destination_.reset();
    partlySent_ = {};
}
