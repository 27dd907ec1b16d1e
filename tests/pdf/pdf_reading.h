// tests/pdf/pdf_reading.h: PDF files read back with the PDF tools, and the
// text a printer stream should leave on its pages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The lines of one page as UTF-8, without blanks at the line ends or blank
// lines below the last.
using PageText = std::vector<std::string>;

// A directory of its own for one test, removed with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    // The path of `name` in the directory.
    std::string file(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// One page rasterised in shades of grey, 0 black to 255 white.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row from the top
};

// True when pdfinfo, pdftotext and pdftoppm can be run.
bool pdfToolsInstalled();

// The pages pdfinfo counts, or -1 when it does not take the file as a PDF.
int pdfPageCount(const std::string& pdf);

// pdfinfo's "Page size" of the file, such as "612 x 792 pts (letter)".
std::string pdfPageSize(const std::string& pdf);

// The text pdftotext lays out on page `page` (from 1), one character per
// column of 7.2 points, without the blanks before each line or blank lines
// above the first (pdftotext indents each block of text in its own way).
PageText pdfPageText(const std::string& pdf, int page);

// The page's lines without the blanks that begin them or blank lines above
// the first, as pdfPageText reads them.
PageText unindented(PageText lines);

// The text of page `page` (from 1) rebuilt from where pdftotext finds each
// word: a word whose box starts `leftPoints` + c x 7.2 from the left edge and
// whose middle lies between `topPoints` + l x 12 and the next line starts on
// column c of line l.
PageText pdfPageTextByPosition(const std::string& pdf, int page, double leftPoints, double topPoints);

// Page `page` (from 1) rasterised by pdftoppm at `dotsPerInch`.
GreyPage rasterisedPage(const std::string& pdf, int page, int dotsPerInch);

// The pages a printer stream prints: split at form feeds and CR LF, the
// control codes left out, the code page 437 glyphs as UTF-8. Pages without
// a character are left out; the lines keep their places on the page.
std::vector<PageText> textPagesOf(const std::string& stream);

// The printer bytes a golden stream file shows with visible escapes
// (<ESC>k<6>, <ESC>-<1>, <CR><LF> and a newline, <FF>, <DC2>, <n>, and UTF-8
// glyphs for codes from 128).
std::string printerBytesShownIn(const std::string& visible);
