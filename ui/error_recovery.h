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

// The failure as the run's hooks take it (RunHooks::failed), or without hooks
// as the interactive program does (recoverFromError). Returns only to have the
// failed operation performed again.
void reportFailure(SessionState& session, Platform& platform, const DeviceError& error);

// What failed, in the words of the first line of its error screen (code page
// 437): "The file named STATES.DAT is missing from your disk".
std::string failureMessage(const SessionState& session, const DeviceError& error);

// Performs `operation` (one platform call: one printed line or control
// sequence, one file open, one record read); after a failure reports it
// (reportFailure) and performs it again from its beginning.
template <class Operation>
auto withRecovery(SessionState& session, Platform& platform, Operation&& operation) {
    for (;;) {
        try {
            return operation();
        } catch (const DeviceError& error) {
            reportFailure(session, platform, error);
        }
    }
}

// The screen for a system date that no run can start from: the date as
// `today` gives it ("26 Feb 2100"), the range, then "Press any key to return
// to Menu"; waits for a key.
void showDateOutOfRange(Platform& platform, const std::string& today);
