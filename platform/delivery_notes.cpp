#include "platform/delivery_notes.h"

std::vector<std::string> DeliveryNotes::takeLines() {
    std::vector<std::string> lines;
    for (const Note& note : notes_) lines.push_back(note());
    notes_.clear();
    if (noPrinterChosen_) {
        lines.emplace_back(
            "quillmoor: no printer was on line (without QUILLMOOR_PRINTER: /dev/lp0, else the CUPS default destination); "
            "set QUILLMOOR_PRINTER to cups:QUEUE (cups: for the default), a device such as /dev/usb/lp0, a file, "
            "pdf:FILE.pdf or |command");
        noPrinterChosen_ = false;
    }
    return lines;
}
