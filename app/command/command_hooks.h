// app/command/command_hooks.h: the command line's way through a run.
#pragma once

#include <string>

#include "platform/progress_bar.h"
#include "ui/run_hooks.h"

// Draws a progress bar on standard error, takes the printer as ready, and
// turns a failure into the command's exit status and one message
// (CommandFailure) in the words of the error screen's first line.
class CommandHooks final : public RunHooks {
public:
    void dayBegins(const SessionState& session, Platform& platform, long done, long total) override;
    void printerReady(SessionState& session, Platform& platform) override;
    void failed(SessionState& session, Platform& platform, const DeviceError& error) override;

    // The whole run done, then the bar cleared, once the run is written.
    void finish();

private:
    ProgressBar progress_;
    long total_ = 0;
};

// What failed, in one line for standard error: a missing data file with
// every folder it was looked for in ("The file named NOPE.TIP is missing
// from /src/build/data and the current folder"), anything else in the words
// of its error screen's first line. UTF-8.
std::string commandMessageOf(const SessionState& session, const DeviceError& error);

// The exit status of a failed device or file operation: a data file missing
// or too short is input that is not there (66); anything else an error of
// input or output (74).
int exitStatusOf(const DeviceError& error);
