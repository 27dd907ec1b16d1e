#include "ui/frames.h"

#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace {

// Half blocks around rows top..bottom, columns left..right: the top row's
// lower halves and the bottom row's upper halves between the sides, and the
// sides on the rows between.
void drawHalfBlockFrame(TextScreen& screen, int top, int bottom, int left, int right) {
    const auto width = static_cast<std::size_t>(right - left + 1);
    screen.moveTo(top, left);
    screen.write(std::string(width, cp437::lowerHalfBlock));
    screen.moveTo(bottom, left);
    screen.write(std::string(width, cp437::upperHalfBlock));
    for (int row = top + 1; row < bottom; ++row) {
        screen.moveTo(row, left);
        screen.write(std::string(1, cp437::leftHalfBlock));
        screen.moveTo(row, right);
        screen.write(std::string(1, cp437::rightHalfBlock));
    }
}

}  // namespace

void drawScreenFrame(TextScreen& screen) {
    screen.clear();
    screen.setColours(1, 2);
    screen.setBorder(3);
    drawHalfBlockFrame(screen, 1, 24, 2, 79);
}

void drawBoxFrame(TextScreen& screen) {
    screen.clear();
    drawHalfBlockFrame(screen, 3, 19, 23, 57);
}
