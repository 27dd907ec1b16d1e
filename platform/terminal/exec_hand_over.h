// platform/terminal/exec_hand_over.h: handing over to a program beside the
// data files, which replaces this process.
#pragma once

#include <functional>
#include <string>

#include "platform/hand_over.h"

class ExecHandOver final : public HandOver {
public:
    // `leaveTerminal` gives the terminal back just before the program starts;
    // `resumeTerminal` takes it again when the program could not be started.
    ExecHandOver(std::function<void()> leaveTerminal, std::function<void()> resumeTerminal);

    // Looks up the file NAME, then NAME.EXE, in the data folders
    // (platform/data_folders.h: the current folder last), and starts the
    // first that is an executable regular file (a folder or a plain file of
    // either name is passed over), without a shell and without arguments,
    // with QUILLMOOR_DATA naming the folder it was found in unless it is set.
    void handOverTo(const std::string& programName) override;

private:
    std::function<void()> leaveTerminal_;
    std::function<void()> resumeTerminal_;
};
