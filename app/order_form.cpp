#include "app/order_form.h"

#include "app/main_menu.h"
#include "app/order_offer.h"
#include "session/session.h"
#include "platform/platform.h"
#include "platform/printer_codes.h"
#include "report/device_output.h"
#include "ui/frames.h"

namespace {

// The fill-in lines, at the offer's left column; every line fits the
// printer's 78 columns.
constexpr std::string_view formLines[] = {
    "                          O R D E R   F O R M",
    "",
    "Name:      _________________________________________________________",
    "",
    "Address:   _________________________________________________________",
    "",
    "           _________________________________________________________",
    "",
    "City, state and ZIP code: __________________________________________",
    "",
    "Location for your copy (place and state): __________________________",
    "",
    "Initial copy, hard-coded to the location above:              $  30.00",
    "Additional locations: ____ at $10.00 each:                   $ ______",
    "                                             Total enclosed: $ ______",
    "",
    "Payment:   [ ] Check   [ ] Money order",
    "",
};

constexpr int offerColumn = 5;

}  // namespace

std::vector<std::string> orderFormLines() {
    std::vector<std::string> lines;
    int row = 1;
    for (const ScreenLine& line : orderOffer) {
        for (; row < line.row; ++row) lines.emplace_back();
        lines.push_back(std::string(static_cast<std::size_t>(line.column - 1), ' ') + std::string(line.text));
        ++row;
    }
    lines.emplace_back();
    lines.emplace_back();
    const std::string indent(offerColumn - 1, ' ');
    for (const std::string_view line : formLines) lines.push_back(line.empty() ? "" : indent + std::string(line));
    lines.push_back(indent + "Mail to: " + vendorAddress());
    return lines;
}

void printOrderForm(SessionState& session, Platform& platform) {
    drawScreenFrame(platform.screen);
    platform.screen.moveTo(12, 28);
    platform.screen.writeLine("Printing the order form");
    session.options.outputDevice = static_cast<float>(OutputDevice::Printer);
    for (const std::string& line : orderFormLines()) printLineToDevice(session, platform, line);
    sendToPrinter(session, platform, formFeed);
}
