// platform/pdf/printed_pdf.h: the printer's bytes as a whole PDF document.
#pragma once

#include <string>
#include <string_view>

#include "platform/pdf/page_geometry.h"

// The pages the PDF printer destination draws for `printerBytes` on sheets
// of `paper`, as the
// bytes of the finished document. Throws DeviceError as the destination
// does (printerOffLine when no temporary file or no usable face can be had).
std::string printedPdf(std::string_view printerBytes, Paper paper);
