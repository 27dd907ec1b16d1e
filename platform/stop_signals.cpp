#include "platform/stop_signals.h"

#include <pthread.h>

#include <csignal>

namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this, set] {
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        if (ending_) return;
        received_ = signal;
        onStop_();
    });
}

StopSignals::~StopSignals() {
    if (received_ == 0) {
        // No signal came: wake the waiter with one of its own.
        ending_ = true;
        pthread_kill(waiter_.native_handle(), SIGTERM);
    }
    waiter_.join();
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
