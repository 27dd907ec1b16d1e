#include "app/command/command_hooks.h"

#include "app/command/table_request.h"
#include "platform/cp437.h"
#include "platform/data_folders.h"
#include "platform/exit_status.h"
#include "ui/error_recovery.h"

void CommandHooks::dayBegins(const SessionState&, Platform&, long done, long total) {
    total_ = total;
    progress_.show(done, total);
}

void CommandHooks::finish() {
    progress_.show(total_, total_);
    progress_.finish();
}

void CommandHooks::printerReady(SessionState&, Platform&) {}

void CommandHooks::failed(SessionState& session, Platform&, const DeviceError& error) {
    throw CommandFailure{exitStatusOf(error), commandMessageOf(session, error)};
}

std::string commandMessageOf(const SessionState& session, const DeviceError& error) {
    // A missing data file names every folder it was looked for in.
    if (error.number == fileNotFound && !error.foldersSearched.empty())
        return missingDataFileMessage(error.name, error.foldersSearched);
    // A data file that is no file says what stands in its place.
    if (unusableDataFile(error)) return error.reason;
    return cp437ToUtf8(failureMessage(session, error));
}

int exitStatusOf(const DeviceError& error) {
    return error.number == fileNotFound || error.number == fileTooShort || unusableDataFile(error) ? exitStatus::noInput
                                                                                                   : exitStatus::ioError;
}
