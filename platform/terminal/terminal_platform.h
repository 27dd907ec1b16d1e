// platform/terminal/terminal_platform.h: the real services of the program,
// on the terminal it runs in.
#pragma once

#include "platform/data_folders.h"
#include "platform/delivery_notes.h"
#include "platform/platform.h"
#include "platform/record_files.h"
#include "platform/terminal/console_tone.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/curses_keyboard.h"
#include "platform/terminal/destination_printer.h"
#include "platform/terminal/end_signal.h"
#include "platform/terminal/exec_hand_over.h"
#include "platform/terminal/local_date.h"
#include "platform/terminal/terminal_session.h"

// Shown on standard error while the program waits, after the terminal is
// given back, for a printer command still taking its input.
void notePrinterCommandWait();

// Waits, as it is destroyed, for every printer command still running, so
// that the program exits only when the last printout is through.
struct PrinterCommandsWait {
    PrinterCommandsWait() = default;
    ~PrinterCommandsWait();
    PrinterCommandsWait(const PrinterCommandsWait&) = delete;
    PrinterCommandsWait& operator=(const PrinterCommandsWait&) = delete;
};

// Owns the terminal and every real service: the screen drawn with curses,
// the keyboard, the speaker, the printer named by QUILLMOOR_PRINTER (see
// openPrinterDestination; a "pdf:" or "cups:" job on the paper
// QUILLMOOR_PDF_PAPER names), the local date, the record files of the
// program's data folders and the hand-over to programs of the current
// directory. The terminal is
// restored when this is destroyed, and on every other way out (see
// TerminalSession). The printer's notes on finished jobs go to `notes`;
// those already there are told on standard error before a hand-over.
class TerminalPlatform {
public:
    // Takes the terminal; throws TerminalRefused when there is none that
    // the program can draw on.
    explicit TerminalPlatform(DeliveryNotes& notes);
    // Shows the screen's last state, closes the print job and restores the terminal.
    ~TerminalPlatform();
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // The services, for the program.
    Platform& platform() { return platform_; }

private:
    // Brings the screen up to date before a device is used; throws
    // EndProgram when a signal has asked the program to end.
    void beforeDeviceUse();

    // First, so that it waits after everything else is closed and the
    // terminal is restored.
    PrinterCommandsWait commandsWait_;
    TerminalSession terminal_;
    TextScreen screen_;
    CursesDisplay display_{screen_};
    CursesKeyboard keyboard_{display_};
    ConsoleTone tone_;
    DestinationPrinter printer_;
    LocalDate date_;
    DirectoryRecordFiles files_{programDataFolders(), endProgramIfSignalled};
    ExecHandOver handOver_;
    Platform platform_{screen_, keyboard_, tone_, printer_, date_, files_, handOver_};
};

// Writes the lines of `notes` on standard error, once each; for after the
// terminal is given back.
void tellDeliveryNotes(DeliveryNotes& notes);
