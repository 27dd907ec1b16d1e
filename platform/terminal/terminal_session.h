// platform/terminal/terminal_session.h: the terminal in curses mode, and its
// restoration on every way out.
#pragma once

#include <stdexcept>

struct screen;

// The program cannot draw on the terminal it was started on (or on none);
// what() says why in one line.
struct TerminalRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The program was started without a terminal for its input or output (in a
// pipe, a script, a service).
struct NoTerminal : TerminalRefused {
    using TerminalRefused::TerminalRefused;
};

// Ignores SIGPIPE and SIGXFSZ, the signals this program turns into errors of
// the write that caused them. Done by the session; again after a failed exec.
void ignoreSignalsTurnedIntoErrors();

// Gives those signals their default actions back, for another program about
// to be started in this process or a child (only async-signal-safe calls, so
// it may run between fork and exec).
void restoreSignalsTurnedIntoErrors();

// Owns curses for the program's lifetime, and decides once what every signal
// does. While it is active, a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU), std::terminate and exit() all
// restore the terminal before the program goes; SIGINT, SIGTERM, SIGHUP and
// the other signals whose default would end the program ask it to end
// (platform/terminal/end_signal.h). SIGPIPE and SIGXFSZ are ignored from the
// start: a write to a reader that has gone gives EPIPE, a file over the size
// limit EFBIG, and each becomes its printer screen. Ctrl-Z suspends through
// curses' own handling, which redraws on resume.
class TerminalSession {
public:
    // Sets the locale, enters curses mode (no echo, one key at a time, keypad
    // keys as codes, colours) and installs the handlers. Throws
    // TerminalRefused, before anything is sent to the terminal, when the
    // program is not running on a terminal (NoTerminal), or on one whose
    // type the terminal database does not know or cannot move the cursor on.
    TerminalSession();
    // Restores the terminal as it was before.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Gives the terminal back as it was, for another program to use.
    void suspend();
    // Takes the terminal again after suspend; the whole screen is repainted.
    void resume();

private:
    screen* curses_ = nullptr;
};
