// The module of the print server's destinations (libquillmoor-cups.so).
#include "platform/cups/cups_destination.h"
#include "platform/cups/cups_print_server.h"
#include "platform/cups/cups_queue.h"
#include "platform/cups/print_server_module.h"
#include "platform/loaded_module.h"

namespace {

// Each call builds a server of its own. The limits take a copy of endRequested, so the server does
// not depend on the caller's reference, and stepLimit keeps its default.
std::shared_ptr<PrintServer> printServer(const EndRequested& endRequested) {
    PrintServerLimits limits;
    limits.endRequested = endRequested;
    return machinePrintServer(limits);
}

std::unique_ptr<PrinterDestination> openQueue(const std::string& queue, Paper paper, DeliveryNotes& notes,
                                              const EndRequested& endRequested) {
    return openCupsDestination(printServer(endRequested), queue, paper, notes, QueueReasons::told);
}

std::unique_ptr<PrinterDestination> openDefaultQueue(Paper paper, DeliveryNotes& notes,
                                                     const EndRequested& endRequested) {
    const auto server = printServer(endRequested);
    // Null covers a silent server and a failed query as well as a missing default. A stopped or
    // refusing default still counts, so it gets a destination whose first write fails with
    // printerOffLine.
    if (!hasDefaultQueue(*server)) return nullptr;
    return openCupsDestination(server, {}, paper, notes, QueueReasons::untold);
}

constexpr PrintServerModule module{openQueue, openDefaultQueue};

}  // namespace

// The table has static storage, so the pointer holds for as long as the module stays loaded.
QUILLMOOR_MODULE_ENTRY const PrintServerModule* quillmoor_print_server_module() { return &module; }
