#include "platform/terminal/colour_mapping.h"

#include <gtest/gtest.h>

namespace {

// Curses colour numbers, as curses.h numbers them.
constexpr short black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6, white = 7;

TEST(ColourMappingTest, OldPaletteOnTerminalsOfEightAndSixteenColours) {
    const struct {
        int old;
        short base;
    } palette[] = {
        {0, black}, {1, blue}, {2, green}, {3, cyan}, {4, red}, {5, magenta}, {6, yellow}, {7, white},
    };
    for (const auto& p : palette) {
        SCOPED_TRACE(p.old);
        for (const int colours : {8, 16, 256}) {
            EXPECT_EQ(terminalForeground(p.old, colours), (TerminalColour{p.base, false}));
            EXPECT_EQ(terminalBackground(p.old, colours), p.base);
        }
        // Bright: the bright colour where there is one, else bold for a
        // foreground and the base colour for a background.
        EXPECT_EQ(terminalForeground(p.old + 8, 16), (TerminalColour{static_cast<short>(p.base + 8), false}));
        EXPECT_EQ(terminalForeground(p.old + 8, 8), (TerminalColour{p.base, true}));
        EXPECT_EQ(terminalBackground(p.old + 8, 256), p.base + 8);
        EXPECT_EQ(terminalBackground(p.old + 8, 8), p.base);
    }
}

}  // namespace
