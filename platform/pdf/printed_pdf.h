// platform/pdf/printed_pdf.h: the printer's bytes as a whole PDF document.
#pragma once

#include <string>
#include <string_view>

#include "platform/pdf/page_geometry.h"

// The pages the PDF printer destination draws for `printerBytes` on sheets
// of `paper`, as the bytes of the finished document. Throws DeviceError as
// the destination does (printerOffLine when no usable face or no temporary
// file can be had, printerOutOfPaper or printerFault when the temporary
// file cannot take the pages), its reason one line saying what is missing:
// "the face DejaVu Sans Mono is not installed: ...", for a caller's message.
std::string printedPdf(std::string_view printerBytes, Paper paper);
