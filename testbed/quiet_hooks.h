// testbed/quiet_hooks.h: the hooks of a run that shows nothing, takes the
// printer as ready and lets every failure through.
#pragma once

#include "platform/device_error.h"
#include "ui/run_hooks.h"

class QuietHooks final : public RunHooks {
public:
    void dayBegins(const SessionState&, Platform&, long, long) override {}
    void printerReady(SessionState&, Platform&) override {}
    void failed(SessionState&, Platform&, const DeviceError& error) override { throw error; }
};
