// platform/terminal/colour_mapping.h: the old 16-colour text palette on a
// curses terminal.
//
// The old palette is 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 white and 8..15 their bright forms. Curses numbers its eight
// colours with red and blue the other way round (1 red, 3 yellow, 4 blue,
// 6 cyan); a terminal of 16 or more colours has the bright forms at 8..15.
#pragma once

// A curses colour and whether it needs the bold attribute to look bright.
struct TerminalColour {
    short colour = 0;
    bool bold = false;
    bool operator==(const TerminalColour&) const = default;
};

// The curses colour for old colour 0..15 as a foreground, on a terminal of
// `terminalColours` colours: bright colours are 8..15 where there are 16,
// otherwise the base colour drawn bold.
TerminalColour terminalForeground(int oldColour, int terminalColours);

// The curses colour for old colour 0..15 as a background: bright colours are
// 8..15 where there are 16, otherwise the base colour (a background cannot
// be made bold).
short terminalBackground(int oldColour, int terminalColours);
