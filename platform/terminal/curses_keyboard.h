// platform/terminal/curses_keyboard.h: keys read from the terminal.
#pragma once

#include <optional>

#include "platform/keyboard.h"
#include "platform/terminal/curses_display.h"

// Reads keys without echo. Before every wait the display is brought up to
// date; a resized terminal is redrawn and never shows up as a key, and keys
// typed while the terminal is too small to show the screen are dropped.
// Every wait ends by EndProgram when a signal asks the program to end or
// the terminal has gone.
class CursesKeyboard final : public Keyboard {
public:
    explicit CursesKeyboard(CursesDisplay& display);

    int waitForKey() override;
    bool keyIsWaiting() override;
    void discardTypedAhead() override;

private:
    // The next key, waiting up to `waitMs` (0: none, -1: until one comes).
    std::optional<int> readKey(int waitMs);

    CursesDisplay& display_;
    std::optional<int> waiting_;  // a key seen by keyIsWaiting, not yet taken
};
