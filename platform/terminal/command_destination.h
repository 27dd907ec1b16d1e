// platform/terminal/command_destination.h: printer bytes into a command's input.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/printer_destination.h"

// Starts `command` with the printer bytes as its input, such as "lp -o raw".
// A command of plain words is split on blanks and started without a shell;
// one that needs the shell (redirection, quoting, variables, wildcards) is
// given to /bin/sh. The command runs in a session of its own, without this
// program's terminal: its output and messages go to /dev/null, it cannot open
// /dev/tty to write over the screen or take the user's keys, and Ctrl-C or a
// hang-up of the terminal never reaches it. Throws DeviceError when the
// command cannot be started.
std::unique_ptr<PrinterDestination> openCommandDestination(const std::string& command);

// Commands whose input was closed but that still run, reaped as they end.
// Returns how many are left.
int unfinishedPrinterCommands();

// Waits until every printer command has ended, so that the program never
// leaves with a printout still on its way; `note` is called once first when
// there is one to wait for. Meant for after the terminal is given back: a
// signal then ends the wait with the program, and the commands, in sessions
// of their own, finish alone.
void waitForPrinterCommands(const std::function<void()>& note);
