// platform/text_screen.h: the 80 x 25 colour text screen, as cells in memory.
//
// All drawing goes here; the terminal backend only shows these cells, and the
// tests read them. Positions are 1-based (rows 1..25, columns 1..80). Text is
// code page 437; every byte is a glyph. The old text-screen rules hold:
// writing past column 80 continues on the next row, and ending a line (or
// wrapping) on the last row of the text window scrolls the window up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
    std::uint8_t ch = ' ';  // code page 437
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    // Blanks the text window in the current colours; cursor to its top left.
    void clear();
    // Cursor to row, column (clamped to the screen).
    void moveTo(int row, int column);
    // Writes the text at the cursor in the current colours, advancing it.
    void write(std::string_view cp437);
    // Ends the line: the cursor goes to column 1 of the next row (scrolling
    // the text window when it is on its last row).
    void endLine();
    // write, then endLine.
    void writeLine(std::string_view cp437);
    // Moves forward to `column`, writing blanks on the way; when the cursor is
    // already past it, first to the next row. Nothing happens when the cursor
    // stands in `column`.
    void moveForwardTo(int column);

    int cursorRow() const { return row_; }
    // 1..80; a cursor that has just written column 80 reports 81 until the
    // next character moves it to the next row.
    int cursorColumn() const { return column_; }

    void setColours(int foreground, int background);
    void setBorder(int colour) { border_ = colour; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int border() const { return border_; }
    // Limits clearing and scrolling to rows top..bottom.
    void setTextWindow(int top, int bottom);

    const Cell& at(int row, int column) const;
    // The row's 80 characters, code page 437.
    std::string rowText(int row) const;
    // The whole screen as 25 lines of UTF-8 glyphs, trailing blanks removed,
    // each ended by '\n' (the form of the golden screen files).
    std::string toText() const;
    // Counts every change; a display redraws when it has moved on.
    std::uint64_t version() const { return version_; }

private:
    Cell& cell(int row, int column);
    void scrollUp();
    void advanceRow();

    std::array<Cell, rows * columns> cells_{};
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    int border_ = 0;
    int windowTop_ = 1;
    int windowBottom_ = rows;
    std::uint64_t version_ = 0;
};
