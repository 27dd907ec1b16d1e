#include "ui/screen_lines.h"

#include "platform/text_screen.h"

void writeLineAt(TextScreen& screen, int row, int column, std::string_view text) {
    screen.moveTo(row, column);
    screen.writeLine(text);
}
