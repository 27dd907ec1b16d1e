// platform/terminal/path_destination.h: printer bytes to a device or a file.
#pragma once

#include <memory>
#include <string>

#include "platform/printer_destination.h"

// Opens the device or file at `path` for appending. A file path in an
// existing directory is created when missing; a device path (under /dev/)
// never is, so that a missing printer port is reported, not replaced by a
// file. Throws DeviceError when it cannot be opened or a printer port's
// status shows it cannot print.
std::unique_ptr<PrinterDestination> openPathDestination(const std::string& path);
