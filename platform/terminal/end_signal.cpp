#include "platform/terminal/end_signal.h"

#include <csignal>

#include "platform/control_transfer.h"

namespace {

volatile std::sig_atomic_t endSignal = 0;

constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void noteEndSignal(int signal) { endSignal = signal; }

void setAction(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait in progress must return
    for (const int signal : endSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void catchEndSignals() { setAction(noteEndSignal); }

void releaseEndSignals() { setAction(SIG_DFL); }

int endSignalReceived() { return endSignal; }

void endProgramIfSignalled() {
    const int signal = endSignal;
    if (signal == 0) return;
    // Ctrl-C is the user's own way out of the program, so it ends as cleanly
    // as a choice would; being terminated or hung up ends with the shell's
    // usual status for a signal.
    throw EndProgram{signal == SIGINT ? 0 : 128 + signal};
}
