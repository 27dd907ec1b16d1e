#include "platform/terminal/printer_destinations.h"

#include "platform/terminal/command_destination.h"
#include "platform/terminal/path_destination.h"

std::unique_ptr<PrinterDestination> openPrinterDestination(const std::string& setting) {
    if (setting.starts_with("|")) return openCommandDestination(setting.substr(1));
    // Further kinds of destination, named by a prefix such as "pdf:", are
    // chosen here, before the setting is taken as a path.
    return openPathDestination(setting);
}
