// platform/stop_signals.h: the signals that end a server (SIGTERM, SIGINT,
// SIGHUP) taken on a thread of their own, so that the server can finish the
// requests it has and then end normally.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

class StopSignals {
public:
    // Blocks the three signals in the calling thread and in every thread it
    // starts afterwards (make this before any other thread), and waits for
    // them on a thread that calls `onStop` once, for the first that comes.
    // A write to a pipe or socket whose reader is gone then fails (EPIPE)
    // instead of ending the process.
    explicit StopSignals(std::function<void()> onStop);
    // Ends the waiting thread (without calling onStop when no signal came)
    // within a tenth of a second, and unblocks the signals.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that came, or 0.
    int received() const { return received_; }

private:
    std::function<void()> onStop_;
    std::thread waiter_;
    std::atomic<int> received_{0};
    std::atomic<bool> ending_{false};
};
