// report/interactive_hooks.h: the interactive program's way through a run.
#pragma once

#include "ui/run_hooks.h"

// Draws the progress panel of a printer run before each day, asks whether the
// printer is ready, and shows the error screens with their retry.
class InteractiveHooks final : public RunHooks {
public:
    void dayBegins(const SessionState& session, Platform& platform, long done, long total) override;
    void printerReady(SessionState& session, Platform& platform) override;
    void failed(SessionState& session, Platform& platform, const DeviceError& error) override;
};

// One set of the interactive hooks for the whole program.
InteractiveHooks& interactiveHooks();
