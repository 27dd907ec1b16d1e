// platform/terminal/running_time.h: time counted only while the program runs.
#pragma once

#include <chrono>

// Adds up the time that passes between calls of `count`, but never more than
// `longestStep` for one step: a wait that polls every few milliseconds and
// finds a step far longer was stopped meanwhile (Ctrl-Z, SIGSTOP), and a
// printer is not to blame for the time nobody asked it for bytes.
class RunningTime {
public:
    using Clock = std::chrono::steady_clock;

    RunningTime(Clock::time_point start, Clock::duration longestStep) : last_(start), longestStep_(longestStep) {}

    // The time counted up to `now`.
    Clock::duration count(Clock::time_point now) {
        const Clock::duration step = now - last_;
        if (step > Clock::duration::zero()) counted_ += step < longestStep_ ? step : longestStep_;
        last_ = now;
        return counted_;
    }

    // Starts counting again from zero at `now`.
    void restart(Clock::time_point now) {
        last_ = now;
        counted_ = Clock::duration::zero();
    }

private:
    Clock::time_point last_;
    Clock::duration longestStep_;
    Clock::duration counted_{};
};
