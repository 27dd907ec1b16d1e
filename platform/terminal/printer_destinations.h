// platform/terminal/printer_destinations.h: the printer destination a
// setting names.
#pragma once

#include <memory>
#include <string>

#include "platform/pdf/page_geometry.h"
#include "platform/printer_destination.h"

// The printer port used when no destination is set.
inline constexpr const char* defaultPrinterSetting = "/dev/lp0";

// Opens the destination that `setting` names: "|" followed by a command
// whose input takes the bytes, "pdf:" followed by the path of a PDF file
// drawn on sheets of `pdfPaper` (US Letter unless told), or else the path of
// a device or file that the bytes are appended to. Throws DeviceError when it
// cannot be opened.
std::unique_ptr<PrinterDestination> openPrinterDestination(const std::string& setting, Paper pdfPaper = Paper::letter);
