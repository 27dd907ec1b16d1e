#include "platform/terminal/terminal_platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user_message.h"
#include "platform/terminal/command_destination.h"
#include "platform/terminal/printer_destinations.h"

namespace {

// The printer destination the user chose, read once at start-up; empty
// when none is chosen.
std::string printerSetting() {
    const char* setting = std::getenv("QUILLMOOR_PRINTER");
    return setting != nullptr ? setting : "";
}

// The paper of a "pdf:" destination, read at start-up beside the destination.
Paper pdfPaperSetting() {
    const char* setting = std::getenv("QUILLMOOR_PDF_PAPER");
    return paperNamed(setting != nullptr ? setting : "");
}

}  // namespace

void notePrinterCommandWait() {
    tellUser("waiting for the printer command to take the rest of the printout...");
}

PrinterCommandsWait::~PrinterCommandsWait() { waitForPrinterCommands(notePrinterCommandWait); }

void tellDeliveryNotes(DeliveryNotes& notes) {
    for (const std::string& line : notes.takeLines()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

TerminalPlatform::TerminalPlatform(DeliveryNotes& notes)
    : tone_([this] { beforeDeviceUse(); }),
      printer_([setting = printerSetting(), paper = pdfPaperSetting(),
                &notes] { return openPrinterDestination(setting, paper, notes); },
               [this] { beforeDeviceUse(); }),
      handOver_(
          [this, &notes] {
              printer_.abandonJob();
              display_.present();
              terminal_.suspend();
              waitForPrinterCommands(notePrinterCommandWait);
              tellDeliveryNotes(notes);
          },
          [this] {
              terminal_.resume();
              display_.invalidate();
          }) {}

TerminalPlatform::~TerminalPlatform() {
    // Where the terminal keeps no separate screen for curses, the last
    // screen stays visible after the program.
    display_.present();
}

void TerminalPlatform::beforeDeviceUse() {
    // A look at the keyboard brings the screen up to date and is the only
    // way a resized terminal is noticed during a run that asks nothing; a
    // key typed meanwhile waits for the next question.
    keyboard_.keyIsWaiting();
}
