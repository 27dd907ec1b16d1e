#include "app/error_recovery.h"

#include <string>

#include "app/frames.h"
#include "app/session.h"
#include "platform/control_transfer.h"
#include "platform/number_text.h"
#include "platform/platform.h"

namespace {

// A disk that cannot be read ends the program; the exit status tells a
// calling script that it did not end by choice.
constexpr int badDiskExitStatus = 1;

void writeLineAt(TextScreen& screen, int row, std::string_view text) {
    screen.moveTo(row, 5);
    screen.writeLine(text);
}

// The quit line of the two printer screens that may be left for the menu.
constexpr std::string_view quitOrContinue = "Press (Q) to quit or any other key to continue.";

}  // namespace

void recoverFromError(SessionState& session, Platform& platform, const DeviceError& error) {
    TextScreen& screen = platform.screen;
    // A key pressed before this screen was seen must not answer it.
    platform.keyboard.discardTypedAhead();
    drawScreenFrame(screen);

    switch (error.number) {
    case printerFault:
        writeLineAt(screen, 15, "Printer not turned on.");
        writeLineAt(screen, 17, quitOrContinue);
        break;
    case printerOutOfPaper:
        writeLineAt(screen, 15, "Printer is out of paper. Correct and press any key.");
        break;
    case fileNotFound: {
        // A missing program names itself; a missing data file is the one
        // whose name was stored before it was opened.
        const std::string& name = error.name.empty() ? session.dataFileName : error.name;
        writeLineAt(screen, 15, "The file named " + name + " is missing from your disk");
        writeLineAt(screen, 17, "Press any key to return to Menu");
        break;
    }
    case printerOffLine:
        writeLineAt(screen, 15, "Printer is not on line");
        writeLineAt(screen, 17, quitOrContinue);
        break;
    case diskNotReady:
        writeLineAt(screen, 15, "Disk-drive door open?");
        writeLineAt(screen, 17, "No disk in drive?");
        writeLineAt(screen, 19, "Correct and press any key to continue");
        break;
    case diskMediaError:
        writeLineAt(screen, 15, "The disk is bad.");
        writeLineAt(screen, 17, "Cannot continue");
        writeLineAt(screen, 19, "Press any key to return to DOS");
        break;
    default:
        writeLineAt(screen, 15, "Program error # " + numberText(error.number) + " ");
        writeLineAt(screen, 17, "Record above number and notify Ostravel Services");
        writeLineAt(screen, 19, "Press any key");
        break;
    }

    const int key = platform.keyboard.waitForKey();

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
        throw EndProgram{badDiskExitStatus};
    default:
        throw ReturnToMenu{};
    }
}
