// report/printer_codes.h: the ESC/P control sequences the tables and the
// daily page send, and the printer's line end. On paper they take no column.
#pragma once

#include <string_view>

// Ejects the page; printing goes on at the top of the next one.
inline constexpr std::string_view formFeed{"\x0c", 1};
// Normal character pitch (condensed printing off).
inline constexpr std::string_view cancelCondensed{"\x12", 1};
// ESC k 6: typeface number 6.
inline constexpr std::string_view selectTypeface{"\x1b" "k" "\x06", 3};
// ESC - 1: underlining on.
inline constexpr std::string_view underlineOn{"\x1b" "-" "\x01", 3};
// ESC - 0: underlining off.
inline constexpr std::string_view underlineOff{"\x1b" "-" "\x00", 3};
// CR LF, which ends every printed line.
inline constexpr std::string_view printerLineEnd{"\r\n", 2};
