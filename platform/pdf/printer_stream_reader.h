// platform/pdf/printer_stream_reader.h: the printer's bytes read back as the
// sheets of paper a dot-matrix printer would have printed.
//
// Lines and columns count from 0 here. The reader knows exactly the codes the
// program sends: CR, LF, form feed, condensed off (18), ESC k n (typeface),
// ESC - 1 and ESC - 0 (underline on and off). Every other byte, and every byte
// of a sequence it does not know, is printed as its code page 437 glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One character position on the paper.
struct PrintedCell {
    std::uint8_t code = ' ';  // code page 437; a blank where nothing was printed
    bool underlined = false;
};

// One printed line, from the first column; the paper is blank past its end.
using PrintedLine = std::vector<PrintedCell>;

// One sheet, from its top line; the paper is blank past the last line.
struct PrintedPage {
    std::vector<PrintedLine> lines;
};

// Characters on one line: 8 inches of paper at 10 characters per inch.
inline constexpr int columnsPerLine = 80;

// Lines on one sheet: an 11-inch form at 6 lines per inch.
inline constexpr int linesPerPage = 66;

// True when the code prints no ink (blank, code 0 and the no-break blank 255).
inline bool isBlankCode(std::uint8_t code) { return code == 0 || code == ' ' || code == 255; }

// True when the page carries a glyph or an underline anywhere.
bool hasInk(const PrintedPage& page);

// Reads a printer stream, in as many pieces as it arrives, into sheets.
class PrinterStreamReader {
public:
    // Reads the next piece of the stream; a control sequence may be split
    // between pieces.
    void read(std::string_view bytes);

    // Ends the stream: the bytes of an unfinished control sequence are
    // printed as they stand and the sheet in the printer is finished.
    void finish();

    // The sheets finished since the last call, in order. Blank sheets before
    // the first printed one and after the last are never delivered.
    std::vector<PrintedPage> takeFinishedPages();

private:
    // Acts on one byte outside an escape sequence.
    void readByte(std::uint8_t byte);
    // Adds one byte to the escape sequence begun, acting once it is complete.
    void readSequenceByte(std::uint8_t byte);
    // Prints one glyph at the head's place and moves the head on.
    void printCode(std::uint8_t code);
    // Prints the bytes of the unfinished escape sequence as glyphs.
    void printPendingAsGlyphs();
    // Ends the sheet in the printer and starts a blank one.
    void finishPage();

    PrintedPage page_;
    int line_ = 0;    // may pass the sheet's last line while only line feeds come
    int column_ = 0;  // the next character's column
    bool underline_ = false;
    std::string pending_;  // an escape sequence not yet complete
    bool pagePrinted_ = false;
    int blankPagesHeld_ = 0;  // blank sheets that count only if ink follows
    std::vector<PrintedPage> finished_;
};
