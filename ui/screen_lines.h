// ui/screen_lines.h: a line of text at a fixed place on the screen.
#pragma once

#include <span>
#include <string_view>

class TextScreen;

// Writes `text` from row, column (1-based) and ends its line.
void writeLineAt(TextScreen& screen, int row, int column, std::string_view text);

// A fixed text of a screen and where it starts.
struct ScreenLine {
    int row;
    int column;
    std::string_view text;
};

// Writes each line at its place, in order.
void writeLinesAt(TextScreen& screen, std::span<const ScreenLine> lines);
