// ui/run_hooks.h: what a run does at its progress, its printer question and
// its failures, chosen by the front door that started it.
//
// The interactive program draws the progress panel, asks whether the printer
// is ready and shows the error screens; the command line draws a progress bar,
// takes the printer as ready and turns a failure into its exit status.
#pragma once

#include "platform/device_error.h"

struct SessionState;
struct Platform;

class RunHooks {
public:
    virtual ~RunHooks() = default;

    // A day of the run begins (its date and weekday are set): `done` of the
    // run's `total` days are computed. `total` may be exceeded by the days a
    // last weekly table runs past the run's end.
    virtual void dayBegins(const SessionState& session, Platform& platform, long done, long total) = 0;

    // Before a printer run's first line: returns to go on, or abandons the run
    // (ReturnToMenu).
    virtual void printerReady(SessionState& session, Platform& platform) = 0;

    // A device or file operation failed: returns to have it performed again,
    // otherwise leaves by a control transfer or the front door's own failure.
    virtual void failed(SessionState& session, Platform& platform, const DeviceError& error) = 0;
};

// Makes `hooks` the session's for as long as it lives, then puts back what
// was there before.
class HooksInUse {
public:
    HooksInUse(SessionState& session, RunHooks& hooks);
    ~HooksInUse();
    HooksInUse(const HooksInUse&) = delete;
    HooksInUse& operator=(const HooksInUse&) = delete;

private:
    SessionState& session_;
    RunHooks* before_;
};
