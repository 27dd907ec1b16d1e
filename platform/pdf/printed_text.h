// platform/pdf/printed_text.h: the printer's bytes as the text the paper shows.
#pragma once

#include <string>
#include <string_view>

// The sheets a printer stream prints, as UTF-8 lines (each code page 437
// code as the glyph the screen draws for it, trailing blanks removed, no
// underlining), with one blank line between two sheets.
std::string printedText(std::string_view printerBytes);
