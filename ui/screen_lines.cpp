#include "ui/screen_lines.h"

#include "platform/text_screen.h"

void writeLineAt(TextScreen& screen, int row, int column, std::string_view text) {
    screen.moveTo(row, column);
    screen.writeLine(text);
}

void writeLinesAt(TextScreen& screen, std::span<const ScreenLine> lines) {
    for (const ScreenLine& line : lines) writeLineAt(screen, line.row, line.column, line.text);
}
