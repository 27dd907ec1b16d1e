// platform/terminal/command_destination.h: printer bytes into a command's input.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_destination.h"

// Starts `command` with the printer bytes as its input, such as "lp -o raw".
// A command of plain words is split on blanks and started without a shell;
// one that needs the shell (redirection, quoting, variables, wildcards) is
// given to /bin/sh. The command's own output and messages go to /dev/null,
// so that they cannot disturb the screen. Throws DeviceError when the command
// cannot be started.
std::unique_ptr<PrinterDestination> openCommandDestination(const std::string& command);
