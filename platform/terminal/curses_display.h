// platform/terminal/curses_display.h: the text screen shown on the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/text_screen.h"

// Draws the cells of a TextScreen at the terminal's top left with their
// glyphs and colours, and the cursor where the screen's cursor is. A
// terminal smaller than 80 x 25 shows a request to enlarge it instead.
class CursesDisplay {
public:
    explicit CursesDisplay(const TextScreen& screen);

    // Brings the terminal up to date when the screen changed since it was
    // last shown, or after invalidate().
    void present();
    // The terminal's contents or size changed behind the display's back
    // (resize, resume): the next present() draws everything again.
    void invalidate();
    // True while the terminal is too small and shows the request instead.
    bool terminalTooSmall() const { return showingRequest_; }

private:
    void drawCells();
    void drawEnlargeRequest();
    short pairFor(int foreground, int background);

    const TextScreen& screen_;
    std::optional<std::uint64_t> shownVersion_;
    bool stale_ = true;
    bool showingRequest_ = false;
    std::array<short, 256> pairs_{};  // colour pair of each (foreground, background); 0 = none yet
    short nextPair_ = 1;
};
