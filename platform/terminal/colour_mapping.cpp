#include "platform/terminal/colour_mapping.h"

#include "platform/terminal/wide_curses.h"

namespace {

constexpr short baseColours[8] = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

bool isBright(int oldColour) { return (oldColour & 8) != 0; }

short baseColour(int oldColour) { return baseColours[oldColour & 7]; }

}  // namespace

TerminalColour terminalForeground(int oldColour, int terminalColours) {
    if (!isBright(oldColour)) return {baseColour(oldColour), false};
    if (terminalColours >= 16) return {static_cast<short>(8 + baseColour(oldColour)), false};
    return {baseColour(oldColour), true};
}

short terminalBackground(int oldColour, int terminalColours) {
    if (isBright(oldColour) && terminalColours >= 16) return static_cast<short>(8 + baseColour(oldColour));
    return baseColour(oldColour);
}
