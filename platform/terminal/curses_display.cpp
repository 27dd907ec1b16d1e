#include "platform/terminal/curses_display.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal/colour_mapping.h"
#include "platform/terminal/word_lines.h"
#include "platform/terminal/wide_curses.h"

namespace {

constexpr std::string_view enlargeRequest =
    "Please enlarge this terminal to at least 80 columns and 25 rows; the program goes on when it fits.";

}  // namespace

CursesDisplay::CursesDisplay(const TextScreen& screen) : screen_(screen) {}

void CursesDisplay::invalidate() { stale_ = true; }

void CursesDisplay::present() {
    if (LINES < TextScreen::rows || COLS < TextScreen::columns) {
        if (!showingRequest_ || stale_) drawEnlargeRequest();
        showingRequest_ = true;
        stale_ = false;
        return;
    }
    if (showingRequest_ || stale_) {
        erase();  // also blanks whatever lies beyond the 80 x 25 corner
        shownVersion_.reset();
    }
    showingRequest_ = false;
    stale_ = false;
    if (shownVersion_ == screen_.version()) return;
    drawCells();
    shownVersion_ = screen_.version();
    refresh();
}

void CursesDisplay::drawCells() {
    const int colours = has_colors() ? COLORS : 0;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = screen_.at(row, column);
            const wchar_t glyph[] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
            attr_t attributes = A_NORMAL;
            short pair = 0;
            if (colours > 0) {
                if (terminalForeground(cell.foreground, colours).bold) attributes = A_BOLD;
                pair = pairFor(cell.foreground, cell.background);
            }
            cchar_t drawn;
            setcchar(&drawn, glyph, attributes, pair, nullptr);
            mvadd_wch(row - 1, column - 1, &drawn);
        }
    }
    // A cursor that has just filled column 80 waits there for the next row.
    move(screen_.cursorRow() - 1, std::min(screen_.cursorColumn(), TextScreen::columns) - 1);
}

void CursesDisplay::drawEnlargeRequest() {
    erase();
    int row = 0;
    for (const std::string_view line : breakIntoLines(enlargeRequest, COLS)) {
        if (row >= LINES) break;
        mvaddnstr(row++, 0, line.data(), static_cast<int>(line.size()));
    }
    move(0, 0);
    refresh();
}

short CursesDisplay::pairFor(int foreground, int background) {
    short& pair = pairs_[static_cast<std::size_t>(foreground * 16 + background)];
    // Pairs are made as colours are first used; when the terminal has no
    // more, the rest share the terminal's own colours (pair 0).
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        const TerminalColour front = terminalForeground(foreground, COLORS);
        if (init_pair(nextPair_, front.colour, terminalBackground(background, COLORS)) == OK) pair = nextPair_++;
    }
    return pair;
}
