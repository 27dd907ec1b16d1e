#include "platform/terminal/exec_hand_over.h"

#include <unistd.h>

#include <csignal>
#include <optional>

#include "platform/device_error.h"

namespace {

// Programs on this system carry no extension, so the name itself is looked
// up first; NAME.EXE follows for a program kept under the file name it had
// where programs carried one. Only the current directory is searched.
std::optional<std::string> programFile(const std::string& programName) {
    for (const std::string& file : {"./" + programName, "./" + programName + ".EXE"})
        if (::access(file.c_str(), F_OK) == 0) return file;
    return std::nullopt;
}

}  // namespace

ExecHandOver::ExecHandOver(std::function<void()> leaveTerminal, std::function<void()> resumeTerminal)
    : leaveTerminal_(std::move(leaveTerminal)), resumeTerminal_(std::move(resumeTerminal)) {}

void ExecHandOver::handOverTo(const std::string& programName) {
    const std::optional<std::string> file = programFile(programName);
    if (!file) throw DeviceError{fileNotFound, programName};

    leaveTerminal_();
    // The next program starts with the default action for a broken pipe,
    // which this program ignores while it prints to a command.
    struct sigaction defaultAction = {};
    struct sigaction ownAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGPIPE, &defaultAction, &ownAction);

    std::string argument0 = programName;
    char* const argv[] = {argument0.data(), nullptr};
    ::execv(file->c_str(), argv);

    // Still here: the file is not a program this system can start.
    sigaction(SIGPIPE, &ownAction, nullptr);
    resumeTerminal_();
    throw DeviceError{fileNotFound, programName};
}
