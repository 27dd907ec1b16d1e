// platform/pdf/pdf_destination.h: printing into a PDF file.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_destination.h"

// A destination that renders the printer's bytes as the pages of the PDF file
// at `path`, on the paper QUILLMOOR_PDF_PAPER names (A4, or US Letter when
// unset). The file is created at the first write, which throws DeviceError
// (printerOffLine) when it cannot be; a write after a page could not be
// written throws printerOutOfPaper for a full disk, printerFault otherwise.
// The file is a complete PDF once the destination is closed, and a write
// after that starts the file afresh.
std::unique_ptr<PrinterDestination> openPdfDestination(const std::string& path);
