// platform/cups/print_server_module.h: the print server's destinations as
// the module libquillmoor-cups.so gives them (platform/loaded_module.h), so
// that CUPS and its libraries are loaded only by a job for a print server.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/delivery_notes.h"
#include "platform/pdf/page_geometry.h"
#include "platform/printer_destination.h"

// What the wait for the print server asks: true once the program is to end.
using EndRequested = std::function<bool()>;

struct PrintServerModule {
    // The queue `queue` of the machine's print server (empty: its default
    // destination), its reasons told on the screen (openCupsDestination).
    // Throws DeviceError.
    std::unique_ptr<PrinterDestination> (*openQueue)(const std::string& queue, Paper paper, DeliveryNotes& notes,
                                                     const EndRequested& endRequested);
    // The print server's default destination, its reasons untold; null when
    // it has none. Throws DeviceError.
    std::unique_ptr<PrinterDestination> (*openDefaultQueue)(Paper paper, DeliveryNotes& notes,
                                                            const EndRequested& endRequested);
};

inline constexpr const char* printServerModuleName = "cups";
inline constexpr const char* printServerModuleEntry = "quillmoor_print_server_module";
using PrintServerModuleEntry = const PrintServerModule*();
