#include "platform/pdf/printer_stream_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

using PageLines = std::vector<std::string>;

// Each line as UTF-8 glyphs, without the blanks after its last character.
PageLines linesOf(const PrintedPage& page) {
    PageLines lines;
    for (const PrintedLine& line : page.lines) {
        std::string codes;
        for (const PrintedCell& cell : line) codes += static_cast<char>(cell.code);
        lines.push_back(cp437ToUtf8(codes.substr(0, codes.find_last_not_of(' ') + 1)));
    }
    return lines;
}

// Each line with "_" under its underlined cells, without trailing blanks.
PageLines underlinesOf(const PrintedPage& page) {
    PageLines marks;
    for (const PrintedLine& line : page.lines) {
        std::string mark;
        for (const PrintedCell& cell : line) mark += cell.underlined ? '_' : ' ';
        marks.push_back(mark.substr(0, mark.find_last_not_of(' ') + 1));
    }
    return marks;
}

std::vector<PrintedPage> readAll(const std::vector<std::string>& pieces) {
    PrinterStreamReader reader;
    for (const std::string& piece : pieces) reader.read(piece);
    reader.finish();
    return reader.takeFinishedPages();
}

std::string repeatedLines(int count) {
    std::string stream;
    for (int i = 1; i <= count; ++i) stream.append("L").append(std::to_string(i)).append("\r\n");
    return stream;
}

PageLines numberedLines(int first, int last) {
    PageLines lines;
    for (int i = first; i <= last; ++i) lines.push_back(std::string("L").append(std::to_string(i)));
    return lines;
}

struct LineCase {
    const char* what;
    std::vector<std::string> pieces;  // the stream, in the pieces it arrives in
    PageLines lines;                  // the one page's lines
    PageLines underlines;             // "_" under underlined cells
};

// std::string pieces so that code 0 is a byte of the stream.
std::string bytes(std::initializer_list<int> codes) {
    std::string out;
    for (const int code : codes) out += static_cast<char>(code);
    return out;
}

}  // namespace

// The codes without ink are those whose glyph is a blank.
TEST(PrinterStreamReaderTest, BlankCodesAreTheCodesOfBlankGlyphs) {
    for (int code = 0; code < 256; ++code) {
        const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(isBlankCode(static_cast<std::uint8_t>(code)), glyph == U' ' || glyph == U'\u00A0') << code;
    }
}

TEST(PrinterStreamReaderTest, CodesTakeNoColumnAndEveryOtherByteIsPrinted) {
    const std::vector<LineCase> cases = {
        {"mode codes before a line", {bytes({18, 27, 'k', 6}) + "AB\r\n"}, {"AB"}, {""}},
        {"underline on and off", {bytes({27, '-', 1}) + "A B" + bytes({27, '-', 0}) + "C\r\n"}, {"A BC"}, {"___"}},
        {"underline on and off split between pieces",
         {"A\x1b", "-", bytes({1}) + "B\x1b-", bytes({0}) + "C"},
         {"ABC"},
         {" _"}},
        {"typeface code split between pieces", {"A\x1b", "k", bytes({6}) + "B"}, {"AB"}, {""}},
        {"a lone CR returns to column 1; blanks leave the ink", {"ABC\r  D\r\n"}, {"ABD"}, {""}},
        {"a lone LF keeps the column", {"AB\nCD\r\n"}, {"AB", "  CD"}, {"", ""}},
        {"an escape the printer does not know draws both", {"\x1bXY\r\n"}, {"\u2190XY"}, {""}},
        {"an escape before a line end draws the escape only", {"A\x1b\r\nB"}, {"A\u2190", "B"}, {"", ""}},
        {"an underline code with another value draws all three", {bytes({27, '-', 5}) + "A"}, {"\u2190-\u2663A"}, {""}},
        {"an escape cut off at the end is drawn", {"AB\x1b"}, {"AB\u2190"}, {""}},
        {"a typeface code cut off at the end is drawn", {"AB\x1bk"}, {"AB\u2190k"}, {""}},
        {"an underline code cut off at the end is drawn", {"AB\x1b-"}, {"AB\u2190-"}, {""}},
        {"other control bytes are glyphs, code 0 a blank", {bytes({7, 9, 0, 'X', 127})}, {"\u2022\u25CB X\u2302"}, {""}},
        {"frames and marks", {"\xb3\xcd\xdc\xdb"}, {"\u2502\u2550\u2584\u2588"}, {""}},
        {"the 81st character starts the next line", {std::string(80, 'x') + "yz"}, {std::string(80, 'x'), "yz"}, {"", ""}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PrintedPage> pages = readAll(c.pieces);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(linesOf(pages[0]), c.lines);
        EXPECT_EQ(underlinesOf(pages[0]), c.underlines);
    }
}

TEST(PrinterStreamReaderTest, SheetsEndAtFormFeedsAndFullFormsWithoutBlankSheetsAtEitherEnd) {
    struct PageCase {
        const char* what;
        std::string stream;
        std::vector<PageLines> pages;
    };
    const std::vector<PageCase> cases = {
        {"a form feed between tables and one at the end", "A\r\n\x0c" "B\r\n\x0c", {{"A"}, {"B"}}},
        {"form feeds before the first line", "\x0c\x0c" "A\r\n", {{"A"}}},
        {"form feeds and line ends after the last line", "A\r\n\x0c\r\n\x0c\x0c", {{"A"}}},
        {"two form feeds between lines leave a blank sheet", "A\x0c\x0c" "B", {{"A"}, {}, {"B"}}},
        {"only control codes", bytes({18, 27, 'k', 6}) + "\r\n" + bytes({27, '-', 1, 27, '-', 0}) + "\x0c", {}},
        {"the 67th line goes on a new sheet", repeatedLines(67), {numberedLines(1, 66), {"L67"}}},
        {"a full form and line ends, then a form feed", repeatedLines(66) + "\r\n\r\n\x0c" "B",
         {numberedLines(1, 66), {"B"}}},
        {"line feeds past the form carry over", repeatedLines(66) + "\r\n\r\nB", {numberedLines(1, 66), {"", "", "B"}}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PrintedPage> pages = readAll({c.stream});
        std::vector<PageLines> got;
        got.reserve(pages.size());
        for (const PrintedPage& page : pages) got.push_back(linesOf(page));
        EXPECT_EQ(got, c.pages);
    }
}

TEST(PrinterStreamReaderTest, EachSheetIsDeliveredWhenItsFormFeedArrives) {
    PrinterStreamReader reader;
    reader.read("A\r\n\x0c" "B");
    const std::vector<PrintedPage> first = reader.takeFinishedPages();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(linesOf(first[0]), PageLines{"A"});
    EXPECT_TRUE(reader.takeFinishedPages().empty());
    reader.finish();
    const std::vector<PrintedPage> last = reader.takeFinishedPages();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(linesOf(last[0]), PageLines{"B"});
}
