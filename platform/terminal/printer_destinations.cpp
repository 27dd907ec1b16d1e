#include "platform/terminal/printer_destinations.h"

#include "platform/pdf/pdf_destination.h"
#include "platform/terminal/command_destination.h"
#include "platform/terminal/path_destination.h"

std::unique_ptr<PrinterDestination> openPrinterDestination(const std::string& setting, Paper pdfPaper) {
    if (setting.starts_with("|")) return openCommandDestination(setting.substr(1));
    if (setting.starts_with("pdf:")) return openPdfDestination(setting.substr(4), pdfPaper);
    return openPathDestination(setting);
}
