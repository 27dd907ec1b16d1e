#include "platform/terminal/curses_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "platform/control_transfer.h"
#include "platform/terminal/end_signal.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/wide_curses.h"

namespace {

// A wait for a key looks at the end-signal flag at least this often, so
// that a signal arriving just before the read began is not missed.
constexpr int signalCheckMs = 250;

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
        if (const std::optional<int> key = readKey(signalCheckMs)) return *key;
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
        timeout(waitMs);
        wint_t value = 0;
        const int kind = get_wch(&value);
        if (kind == ERR) {
            endProgramIfSignalled();
            if (terminalHasGone()) throw EndProgram{128 + SIGHUP};
            return std::nullopt;  // nothing typed in time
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
