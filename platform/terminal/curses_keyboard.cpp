#include "platform/terminal/curses_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "platform/control_transfer.h"
#include "platform/terminal/end_signal.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/wide_curses.h"

namespace {

// Waits until a key may be there, a signal has arrived (an end signal wakes
// the wait through its pipe, a resize interrupts it) or `waitMs` has passed
// (-1: no limit). Keys curses has read already are taken before any wait.
void waitForInput(int waitMs) {
    pollfd wanted[2] = {{STDIN_FILENO, POLLIN, 0}, {endSignalDescriptor(), POLLIN, 0}};
    ::poll(wanted, wanted[1].fd >= 0 ? 2 : 1, waitMs);
}

// True when the terminal the keys come from has gone (hung up or closed).
bool terminalHasGone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

CursesKeyboard::CursesKeyboard(CursesDisplay& display) : display_(display) {}

int CursesKeyboard::waitForKey() {
    if (waiting_) {
        const int key = *waiting_;
        waiting_.reset();
        display_.present();
        return key;
    }
    for (;;)
        if (const std::optional<int> key = readKey(-1)) return *key;
}

bool CursesKeyboard::keyIsWaiting() {
    if (waiting_) {
        endProgramIfSignalled();
        display_.present();
        return true;
    }
    waiting_ = readKey(0);
    return waiting_.has_value();
}

void CursesKeyboard::discardTypedAhead() {
    waiting_.reset();
    flushinp();
}

std::optional<int> CursesKeyboard::readKey(int waitMs) {
    for (;;) {
        endProgramIfSignalled();
        display_.present();
        // What curses holds already, or what the terminal has sent, is read
        // without a wait; the wait itself is a poll that a signal ends at
        // once, so that Ctrl-C never waits for a timeout.
        timeout(0);
        wint_t value = 0;
        int kind = get_wch(&value);
        if (kind == ERR && waitMs != 0) {
            waitForInput(waitMs);
            endProgramIfSignalled();
            kind = get_wch(&value);
        }
        if (kind == ERR) {
            endProgramIfSignalled();
            if (terminalHasGone()) throw EndProgram{128 + SIGHUP};
            if (waitMs < 0) continue;  // woken by a resize or another signal
            return std::nullopt;      // nothing typed in time
        }
        if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
            display_.invalidate();
            continue;
        }
        // The user cannot see what a key would answer.
        if (display_.terminalTooSmall()) continue;
        return decodeKey(kind == KEY_CODE_YES, static_cast<std::uint32_t>(value));
    }
}
