// platform/printer_codes.h: the ESC/P control codes of the printer, the one
// table that the output, the reading of a printer stream and the tests all
// use. On paper they take no column.
#pragma once

#include <cstdint>
#include <string_view>

// The single bytes.
namespace printerByte {
inline constexpr std::uint8_t lineFeed = 10;
inline constexpr std::uint8_t formFeed = 12;
inline constexpr std::uint8_t carriageReturn = 13;
// DC2: normal character pitch (condensed printing off).
inline constexpr std::uint8_t cancelCondensed = 18;
inline constexpr std::uint8_t escape = 27;
// The commands that follow ESC, each with one byte of argument: ESC k n
// selects typeface n, ESC - n turns underlining on (1) or off (0).
inline constexpr std::uint8_t selectTypeface = 'k';
inline constexpr std::uint8_t underline = '-';
inline constexpr std::uint8_t underlineOffArgument = 0;
inline constexpr std::uint8_t underlineOnArgument = 1;
// The typeface the tables select.
inline constexpr std::uint8_t typefaceNumber = 6;
}  // namespace printerByte

namespace printerSequence {
inline constexpr char formFeed[] = {printerByte::formFeed};
inline constexpr char cancelCondensed[] = {printerByte::cancelCondensed};
inline constexpr char selectTypeface[] = {printerByte::escape, printerByte::selectTypeface, printerByte::typefaceNumber};
inline constexpr char underlineOn[] = {printerByte::escape, printerByte::underline, printerByte::underlineOnArgument};
inline constexpr char underlineOff[] = {printerByte::escape, printerByte::underline, printerByte::underlineOffArgument};
inline constexpr char lineEnd[] = {printerByte::carriageReturn, printerByte::lineFeed};
}  // namespace printerSequence

// The sequences the tables and the daily page send.
// Ejects the page; printing goes on at the top of the next one.
inline constexpr std::string_view formFeed{printerSequence::formFeed, 1};
// Normal character pitch (condensed printing off).
inline constexpr std::string_view cancelCondensed{printerSequence::cancelCondensed, 1};
// ESC k 6: typeface number 6.
inline constexpr std::string_view selectTypeface{printerSequence::selectTypeface, 3};
// ESC - 1: underlining on.
inline constexpr std::string_view underlineOn{printerSequence::underlineOn, 3};
// ESC - 0: underlining off.
inline constexpr std::string_view underlineOff{printerSequence::underlineOff, 3};
// CR LF, which ends every printed line.
inline constexpr std::string_view printerLineEnd{printerSequence::lineEnd, 2};
