#include "platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/terminal/end_signal.h"
#include "platform/terminal/wide_curses.h"
// Last: it defines the terminal capabilities as macros of short names.
#include <term.h>

namespace {

// Short enough that a lone Esc is a key of its own at once, long enough for
// the bytes of a function key's sequence to arrive together.
constexpr int escapeDelayMs = 50;

// What the crash handler needs, prepared before any crash can happen: the
// terminal modes from before curses, and the bytes that undo curses' screen
// settings (attributes off, cursor shown, keypad and alternate screen left).
volatile std::sig_atomic_t cursesActive = 0;
termios modesBefore = {};
bool haveModesBefore = false;
char resetBytes[256] = {};
std::size_t resetLength = 0;
// The terminal keeps a screen of its own for curses (smcup/rmcup), and gives
// the shell's screen back when curses leaves it.
bool hasCursesScreen = false;

extern "C" int appendResetByte(int c) {
    if (resetLength < sizeof resetBytes) resetBytes[resetLength++] = static_cast<char>(c);
    return c;
}

// The terminal's string capability `name`, or null when it has none.
const char* capability(const char* name) {
    const char* bytes = tigetstr(name);
    // tigetstr answers -1 for a name that is not a string capability.
    return bytes != nullptr && reinterpret_cast<std::intptr_t>(bytes) != -1 && *bytes != '\0' ? bytes : nullptr;
}

void prepareResetBytes() {
    resetLength = 0;
    hasCursesScreen = capability("rmcup") != nullptr;
    // The screen of curses is blanked before it is left (see leaveCurses).
    for (const char* name : {"sgr0", "cnorm", "rmkx", hasCursesScreen ? "clear" : "", "rmcup"})
        if (const char* bytes = *name != '\0' ? capability(name) : nullptr) tputs(bytes, 1, appendResetByte);
}

// Leaves curses mode the ordinary way; not for signal handlers. Where the
// terminal gives the shell's screen back, curses' own is cleared first: a
// terminal resized meanwhile (tmux grown from 60 x 20 to 80 x 25) carries
// lines of it over into the shell's, as it fits the two screens together.
// The terminal is told to clear itself (curses, with colours on, would
// write blanks over every cell, which still count as text there). Where it
// has no screen of its own, the last screen stays for the user.
void leaveCurses() {
    if (cursesActive == 0) return;
    cursesActive = 0;
    if (hasCursesScreen) {
        for (const char* name : {"sgr0", "clear"})
            if (const char* bytes = capability(name)) tputs(bytes, 1, std::putchar);
        // Before curses' own last bytes, which leave its screen.
        std::fflush(stdout);
    }
    endwin();
}

// Only async-signal-safe calls: the terminal modes and the reset bytes, then
// the signal again with its default action (the handler was reset).
extern "C" void restoreTerminalAndDie(int signal) {
    if (cursesActive != 0) {
        cursesActive = 0;
        if (haveModesBefore) tcsetattr(STDIN_FILENO, TCSANOW, &modesBefore);
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, resetBytes, resetLength);
    }
    std::raise(signal);
}

// Signals that report a fault of the program or of its limits: the terminal
// is restored and the signal takes its default course (a core dump).
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};

// Signals whose cause is a single write: ignored, the write fails instead.
constexpr int signalsTurnedIntoErrors[] = {SIGPIPE, SIGXFSZ};

void setEveryAction(const int (&signals)[2], void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals) sigaction(signal, &action, nullptr);
}

void catchCrashSignals() {
    struct sigaction action = {};
    action.sa_handler = restoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signal : crashSignals) sigaction(signal, &action, nullptr);
}

std::terminate_handler terminateBefore = nullptr;

[[noreturn]] void restoreTerminalAndTerminate() {
    leaveCurses();
    if (terminateBefore != nullptr) terminateBefore();
    std::abort();
}

extern "C" void restoreTerminalAtExit() { leaveCurses(); }

// Every screen is drawn at fixed rows and columns: a terminal whose type
// gives no way to move the cursor there (a "dumb" one, a printing one) would
// show the codes as garbage. Asked of the terminal database before curses
// sends anything.
void refuseTerminalWithoutCursorAddressing() {
    const char* term = std::getenv("TERM");
    const std::string type = term != nullptr ? term : "";
    if (type.empty()) throw TerminalRefused("TERM is not set; set it to the terminal's type, such as xterm or linux");
    int found = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &found) != OK)
        throw TerminalRefused("the terminal type \"" + type +
                              "\" is not in the terminal database; set TERM to the terminal's type, such as "
                              "xterm or linux");
    const char* cursorAddress = tigetstr("cup");
    const bool addressable = cursorAddress != nullptr && reinterpret_cast<std::intptr_t>(cursorAddress) != -1 &&
                             tigetflag("hc") <= 0;
    del_curterm(cur_term);
    if (!addressable)
        throw TerminalRefused("the terminal type \"" + type +
                              "\" cannot move the cursor, which every screen of this program needs; start it in "
                              "a terminal that can, such as xterm or linux");
}

}  // namespace

void ignoreSignalsTurnedIntoErrors() { setEveryAction(signalsTurnedIntoErrors, SIG_IGN); }

void restoreSignalsTurnedIntoErrors() { setEveryAction(signalsTurnedIntoErrors, SIG_DFL); }

TerminalSession::TerminalSession() {
    ignoreSignalsTurnedIntoErrors();
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        throw NoTerminal("this program needs a terminal for its input and output");
    // Without the user's character set, curses takes the terminal for 8-bit
    // and cannot draw the line and block glyphs. Only the character set:
    // numbers and texts keep their fixed forms whatever the user's language.
    std::setlocale(LC_CTYPE, "");
    // A user without any locale setting (a fresh system's root shell) most
    // likely still sits at a UTF-8 terminal.
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    refuseTerminalWithoutCursorAddressing();
    haveModesBefore = tcgetattr(STDIN_FILENO, &modesBefore) == 0;

    curses_ = newterm(nullptr, stdout, stdin);
    if (curses_ == nullptr) {
        const char* term = std::getenv("TERM");
        throw TerminalRefused(std::string("cannot use the terminal of type \"") + (term ? term : "") + "\"");
    }
    set_term(curses_);
    cursesActive = 1;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Ctrl-S and Ctrl-Q are keys like any other here: with the terminal's
    // flow control on, Ctrl-S would stop all output until Ctrl-Q and the
    // program would look hung. The shell gets its own settings back at the end.
    if (termios modes{}; tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }
    set_escdelay(escapeDelayMs);
    if (has_colors()) start_color();
    prepareResetBytes();

    // curses has put handlers of its own on SIGINT and SIGTERM; these replace
    // them, so that the program ends by its ordinary way out.
    catchEndSignals();
    catchCrashSignals();
    static bool atExitInstalled = false;
    if (!atExitInstalled) atExitInstalled = std::atexit(restoreTerminalAtExit) == 0;
    terminateBefore = std::set_terminate(restoreTerminalAndTerminate);
}

TerminalSession::~TerminalSession() {
    leaveCurses();
    delscreen(curses_);
    releaseEndSignals();
    std::set_terminate(terminateBefore);
}

void TerminalSession::suspend() { leaveCurses(); }

void TerminalSession::resume() {
    clearok(curscr, TRUE);
    refresh();
    cursesActive = 1;
}
