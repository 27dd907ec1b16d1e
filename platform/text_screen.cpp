#include "platform/text_screen.h"

#include <algorithm>

#include "platform/cp437.h"

void TextScreen::clear() {
    for (int r = windowTop_; r <= windowBottom_; ++r)
        for (int c = 1; c <= columns; ++c)
            cell(r, c) = Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
    row_ = windowTop_;
    column_ = 1;
    ++version_;
}

void TextScreen::moveTo(int row, int column) {
    row_ = std::clamp(row, 1, rows);
    column_ = std::clamp(column, 1, columns);
    ++version_;
}

void TextScreen::write(std::string_view cp437) {
    for (const char ch : cp437) {
        if (column_ > columns) {
            advanceRow();
            column_ = 1;
        }
        cell(row_, column_) = Cell{static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(foreground_),
                                   static_cast<std::uint8_t>(background_)};
        ++column_;
    }
    ++version_;
}

void TextScreen::endLine() {
    advanceRow();
    column_ = 1;
    ++version_;
}

void TextScreen::writeLine(std::string_view cp437) {
    write(cp437);
    endLine();
}

void TextScreen::moveForwardTo(int column) {
    column = std::clamp(column, 1, columns);
    if (column_ > column) {
        endLine();
    }
    while (column_ < column) write(" ");
    ++version_;
}

void TextScreen::setColours(int foreground, int background) {
    foreground_ = foreground & 15;
    background_ = background & 15;
}

void TextScreen::setTextWindow(int top, int bottom) {
    top = std::clamp(top, 1, rows);
    bottom = std::clamp(bottom, top, rows);
    windowTop_ = top;
    windowBottom_ = bottom;
    row_ = top;
    column_ = 1;
}

const Cell& TextScreen::at(int row, int column) const {
    row = std::clamp(row, 1, rows);
    column = std::clamp(column, 1, columns);
    return cells_[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
}

Cell& TextScreen::cell(int row, int column) {
    return const_cast<Cell&>(static_cast<const TextScreen&>(*this).at(row, column));
}

std::string TextScreen::rowText(int row) const {
    std::string text;
    text.reserve(columns);
    for (int c = 1; c <= columns; ++c) text += static_cast<char>(at(row, c).ch);
    return text;
}

std::string TextScreen::toText() const {
    std::string out;
    for (int r = 1; r <= rows; ++r) {
        std::string line = cp437ToUtf8(rowText(r));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

void TextScreen::advanceRow() {
    if (row_ >= windowBottom_) {
        scrollUp();
        row_ = windowBottom_;
    } else {
        ++row_;
    }
}

void TextScreen::scrollUp() {
    for (int r = windowTop_; r < windowBottom_; ++r)
        for (int c = 1; c <= columns; ++c) cell(r, c) = at(r + 1, c);
    for (int c = 1; c <= columns; ++c)
        cell(windowBottom_, c) =
            Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}
