// platform/terminal/terminal_session.h: the terminal in curses mode, and its
// restoration on every way out.
#pragma once

struct screen;

// Owns curses for the program's lifetime. While it is active, a crash
// signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT), std::terminate
// and exit() all restore the terminal before the program goes; SIGINT,
// SIGTERM and SIGHUP ask the program to end (platform/terminal/end_signal.h).
// Ctrl-Z suspends through curses' own handling, which redraws on resume.
class TerminalSession {
public:
    // Sets the locale, enters curses mode (no echo, one key at a time, keypad
    // keys as codes, colours) and installs the handlers. Throws
    // std::runtime_error when the program is not running on a terminal that
    // curses knows.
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
