// platform/terminal/printer_destinations.h: the printer destination a
// setting names.
#pragma once

#include <memory>
#include <string>

#include "platform/delivery_notes.h"
#include "platform/pdf/page_geometry.h"
#include "platform/printer_destination.h"

// The printer port chosen first when no destination is set.
inline constexpr const char* defaultPrinterPort = "/dev/lp0";

// Opens the destination that `setting` names: "|" followed by a command
// whose input takes the bytes, "pdf:FILE" for a PDF file drawn on sheets of
// `pdfPaper`, "cups:QUEUE" for a print server queue ("cups:" for its default
// destination), its jobs drawn as the PDF file's pages, or else the path of
// a device or file that the bytes are appended to. An empty setting chooses
// the printer port if the machine has one, else the print server's default
// destination if there is one, else no printer ("not on line"). Jobs that go
// where the user cannot see them come out (a file, a PDF, a print server)
// leave their note in `notes`. Throws DeviceError when the destination
// cannot be opened.
std::unique_ptr<PrinterDestination> openPrinterDestination(const std::string& setting, Paper pdfPaper,
                                                           DeliveryNotes& notes);
