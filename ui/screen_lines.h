// ui/screen_lines.h: a line of text at a fixed place on the screen.
#pragma once

#include <string_view>

class TextScreen;

// Writes `text` from row, column (1-based) and ends its line.
void writeLineAt(TextScreen& screen, int row, int column, std::string_view text);
