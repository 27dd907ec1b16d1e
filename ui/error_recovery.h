// ui/error_recovery.h: the one recovery for every device and file failure.
#pragma once

#include <string>
#include <vector>

#include "platform/device_error.h"

struct SessionState;
struct Platform;

// An error screen: the screen frame with `lines` from column 5 on every other
// row from row 15. Waits for one key, which a key typed before the screen
// was shown does not answer, and returns it.
int showErrorScreen(Platform& platform, const std::vector<std::string>& lines);

// Shows the screen for the failure and waits for one key. Returns only when
// the user asked for the failed operation to be repeated; otherwise leaves by
// ReturnToMenu or EndProgram.
void recoverFromError(SessionState& session, Platform& platform, const DeviceError& error);

// Performs `operation` (one platform call: one printed line or control
// sequence, one file open, one record read); after a failure shows the
// recovery screen and performs it again from its beginning.
template <class Operation>
auto withRecovery(SessionState& session, Platform& platform, Operation&& operation) {
    for (;;) {
        try {
            return operation();
        } catch (const DeviceError& error) {
            recoverFromError(session, platform, error);
        }
    }
}
