#include "ui/error_recovery.h"

#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "platform/control_transfer.h"
#include "platform/cp437_text.h"
#include "platform/exit_status.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "ui/frames.h"
#include "ui/run_hooks.h"
#include "ui/screen_lines.h"

namespace {


// The lines of an error screen stand from column 5 on every other row from
// row 15.
constexpr int textColumn = 5;
constexpr int firstTextRow = 15;

// The quit line of the two printer screens that may be left for the menu.
constexpr std::string_view quitOrContinue = "Press (Q) to quit or any other key to continue.";

// The widest line inside the frame, from the text column to the frame's
// right side.
constexpr std::size_t widestLine = 74;

// A reason the device's server gave, as one line of the screen: in the
// screen's characters where it has them all (else every byte beyond ASCII
// shown as '?'), control codes shown as '?', cut to the frame's width.
std::string reasonLine(std::string_view utf8) {
    const std::optional<std::string> glyphs = utf8ToCp437(utf8);
    std::string line = glyphs.value_or(std::string(utf8));
    for (char& c : line) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || (!glyphs && code >= 128)) c = '?';
    }
    if (line.size() > widestLine) line.replace(widestLine - 3, std::string::npos, "...");
    return line;
}

std::vector<std::string> errorScreenLines(const SessionState& session, const DeviceError& error) {
    switch (error.number) {
    case printerFault:
        return {"Printer not turned on.", std::string(quitOrContinue)};
    case printerOutOfPaper:
        return {"Printer is out of paper. Correct and press any key."};
    case fileNotFound: {
        // A missing program names itself; a missing data file is the one
        // whose name was stored before it was opened.
        const std::string& name = error.name.empty() ? session.options.dataFileName : error.name;
        return {"The file named " + name + " is missing from your disk", "Press any key to return to Menu"};
    }
    case fileTooShort:
        return {"The file named " + error.name + " is too short for one record", "Press any key to return to Menu"};
    case printerOffLine:
        // A print server's queue says why, below the prompt.
        if (!error.reason.empty())
            return {"Printer is not on line", std::string(quitOrContinue), reasonLine(error.reason)};
        return {"Printer is not on line", std::string(quitOrContinue)};
    case diskNotReady:
        return {"Disk-drive door open?", "No disk in drive?", "Correct and press any key to continue"};
    case diskMediaError:
        return {"The disk is bad.", "Cannot continue", "Press any key to return to DOS"};
    default:
        return {"Program error # " + numberText(error.number) + " ",
                "Record above number and notify Ostravel Services", "Press any key"};
    }
}

}  // namespace

int showErrorScreen(Platform& platform, const std::vector<std::string>& lines) {
    // A key pressed before this screen was seen must not answer it.
    platform.keyboard.discardTypedAhead();
    drawScreenFrame(platform.screen);
    int row = firstTextRow;
    for (const std::string& line : lines) {
        writeLineAt(platform.screen, row, textColumn, line);
        row += 2;
    }
    return platform.keyboard.waitForKey();
}

void reportFailure(SessionState& session, Platform& platform, const DeviceError& error) {
    if (session.hooks != nullptr)
        session.hooks->failed(session, platform, error);
    else
        recoverFromError(session, platform, error);
}

std::string failureMessage(const SessionState& session, const DeviceError& error) {
    return errorScreenLines(session, error).front();
}

void showDateOutOfRange(Platform& platform, const std::string& today) {
    showErrorScreen(platform, {"Today's date is " + today + ".",
                               "Tables can be made from 1 Mar 1900 to 25 Feb 2100 only.",
                               "Press any key to return to Menu"});
}

void recoverFromError(SessionState& session, Platform& platform, const DeviceError& error) {
    const int key = showErrorScreen(platform, errorScreenLines(session, error));

    // Open data files are closed as the stack unwinds to the menu or to the
    // end; a retry leaves them open.
    switch (error.number) {
    case printerFault:
    case printerOffLine:
        if (key == 'Q' || key == 'q') throw ReturnToMenu{};
        return;
    case printerOutOfPaper:
    case diskNotReady:
        return;
    case diskMediaError:
        throw EndProgram{exitStatus::failure};  // a calling script learns it did not end by choice
    default:
        throw ReturnToMenu{};
    }
}
