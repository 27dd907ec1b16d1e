// tests/support/golden.h: whole-screen and printer-stream comparisons with
// the checked-in files of tests/golden/.
#pragma once

#include <string>

#include <gtest/gtest.h>

class TextScreen;

// The golden file's contents (tests/golden/<name>).
std::string readGolden(const std::string& name);

// Compares all 25 rows of the screen with tests/golden/<name>.txt (25 lines
// of UTF-8, trailing blanks removed); reports every differing row.
testing::AssertionResult matchesGoldenScreen(const TextScreen& screen, const std::string& name);

// Printer bytes with every control byte named: <FF> <DC2> <ESC>k<6> <ESC>-<1>
// <ESC>-<0>, CR LF as <CR><LF> followed by a newline, other bytes below 32 as
// <n>, and bytes from 128 as their code page 437 glyph in UTF-8.
std::string visiblePrinterBytes(const std::string& bytes);

// Compares printer bytes, shown as visiblePrinterBytes, with
// tests/golden/<name>.prn.txt.
testing::AssertionResult matchesGoldenPrinterStream(const std::string& bytes, const std::string& name);
