#include "platform/command_signals.h"

#include <csignal>

#include "platform/output_file.h"

namespace {

extern "C" void endOnSignal(int signal) {
    removePendingOutput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void prepareCommandLineSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = endOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
