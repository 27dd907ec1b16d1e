#include "platform/stop_signals.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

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
    std::signal(SIGPIPE, SIG_IGN);
    waiter_ = std::thread([this, set] {
        // Looks for the end every tenth of a second.
        const timespec tenth{0, 100'000'000};
        while (!ending_) {
            const int signal = sigtimedwait(&set, nullptr, &tenth);
            if (signal <= 0) continue;
            received_ = signal;
            onStop_();
            return;
        }
    });
}

StopSignals::~StopSignals() {
    ending_ = true;
    waiter_.join();
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
