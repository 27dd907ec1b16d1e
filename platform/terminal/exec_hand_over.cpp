#include "platform/terminal/exec_hand_over.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/data_folders.h"
#include "platform/device_error.h"
#include "platform/terminal/terminal_session.h"

namespace {

bool isExecutableFile(const std::string& file) {
    struct stat status = {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

// Programs on this system carry no extension, so the name itself is looked
// up first; NAME.EXE follows for a program kept under the file name it had
// where programs carried one. The programs stand beside the data files: the
// data folders are searched in their order (the current folder last).
std::optional<std::filesystem::path> programFile(const std::string& programName) {
    for (const std::filesystem::path& folder : programDataFolders())
        for (const std::string& name : {programName, programName + ".EXE"}) {
            const std::filesystem::path file = folder / name;
            if (isExecutableFile(file.string())) return file;
        }
    return std::nullopt;
}

}  // namespace

ExecHandOver::ExecHandOver(std::function<void()> leaveTerminal, std::function<void()> resumeTerminal)
    : leaveTerminal_(std::move(leaveTerminal)), resumeTerminal_(std::move(resumeTerminal)) {}

void ExecHandOver::handOverTo(const std::string& programName) {
    const std::optional<std::filesystem::path> file = programFile(programName);
    if (!file) throw DeviceError{fileNotFound, programName};
    // The program finds its data where it was found itself, from wherever the
    // user started this one.
    const bool dataNamed = std::getenv(dataFolderVariable) != nullptr;
    if (!dataNamed) ::setenv(dataFolderVariable, std::filesystem::absolute(file->parent_path()).c_str(), 1);

    leaveTerminal_();
    // The next program starts with the default actions of the signals this
    // program ignores.
    restoreSignalsTurnedIntoErrors();

    std::string argument0 = programName;
    char* const argv[] = {argument0.data(), nullptr};
    ::execv(file->c_str(), argv);

    // Still here: the file is not a program this system can start.
    if (!dataNamed) ::unsetenv(dataFolderVariable);
    ignoreSignalsTurnedIntoErrors();
    resumeTerminal_();
    throw DeviceError{fileNotFound, programName};
}
