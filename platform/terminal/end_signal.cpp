#include "platform/terminal/end_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/control_transfer.h"

namespace {

volatile std::sig_atomic_t endSignal = 0;
// The pipe that wakes a wait: the handler writes one byte to its end.
int wakeRead = -1;
int wakeWrite = -1;

// Every signal whose default action ends the program and that asks it to
// end rather than reports a fault of its own (those restore the terminal and
// die: see terminal_session.cpp). SIGPIPE and SIGXFSZ are ignored there.
std::vector<int> endSignals() {
    std::vector<int> signals = {SIGINT,    SIGTERM, SIGHUP,  SIGUSR1,   SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGPWR,  SIGSTKFLT, SIGIO};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

extern "C" void noteEndSignal(int signal) {
    endSignal = signal;
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    }
}

void setAction(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait in progress must return
    for (const int signal : endSignals()) sigaction(signal, &action, nullptr);
}

}  // namespace

void catchEndSignals() {
    if (wakeRead < 0) {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = ends[0];
            wakeWrite = ends[1];
        }
    }
    setAction(noteEndSignal);
}

void releaseEndSignals() { setAction(SIG_DFL); }

int endSignalReceived() { return endSignal; }

int endSignalDescriptor() { return wakeRead; }

void endProgramIfSignalled() {
    const int signal = endSignal;
    if (signal == 0) return;
    // Ctrl-C is the user's own way out of the program, so it ends as cleanly
    // as a choice would; any other signal ends with the shell's usual
    // status for it.
    throw EndProgram{signal == SIGINT ? 0 : 128 + signal};
}
