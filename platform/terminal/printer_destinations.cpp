#include "platform/terminal/printer_destinations.h"

#include <sys/stat.h>

#include "platform/cups/print_server_module.h"
#include "platform/device_error.h"
#include "platform/loaded_module.h"
#include "platform/pdf/pdf_destination.h"
#include "platform/terminal/command_destination.h"
#include "platform/terminal/end_signal.h"
#include "platform/terminal/noted_destination.h"
#include "platform/terminal/path_destination.h"

namespace {

// The machine's print server, loaded at its first job.
const PrintServerModule& printServer() {
    static const PrintServerModule* module =
        moduleFunction<PrintServerModuleEntry>(printServerModuleName, printServerModuleEntry)();
    return *module;
}

// Every wait for the print server is cut short by an end signal.
bool endRequested() { return endSignalReceived() != 0; }

bool exists(const std::string& path) {
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0;
}

// A job written to a plain file is out of sight; one sent to a device or a
// named pipe comes out where the user looks for it.
JobNote fileNote(const std::string& path, const DeliveryNotes& notes) {
    return [path, &notes]() -> std::optional<std::string> {
        struct stat status = {};
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
        return notes.printedWork() + " written to " + path;
    };
}

std::unique_ptr<PrinterDestination> openChosenDestination(const std::string& setting, Paper paper,
                                                          DeliveryNotes& notes) {
    if (setting.starts_with("|")) return openCommandDestination(setting.substr(1));
    if (setting.starts_with("cups:"))
        return printServer().openQueue(setting.substr(5), paper, notes, endRequested);
    if (setting.starts_with("pdf:")) {
        const std::string path = setting.substr(4);
        return notedDestination(openPdfDestination(path, paper), notes, fileNote(path, notes));
    }
    return notedDestination(openPathDestination(setting), notes, fileNote(setting, notes));
}

// Looked for at every job, so that a printer plugged in or a print server
// started while the program runs is found by the retry.
std::unique_ptr<PrinterDestination> openDefaultDestination(Paper paper, DeliveryNotes& notes) {
    try {
        if (exists(defaultPrinterPort)) return openPathDestination(defaultPrinterPort);
        // The screens of a run without a chosen printer stay as they are:
        // the print server's reasons are told only for a chosen queue.
        if (auto queue = printServer().openDefaultQueue(paper, notes, endRequested)) return queue;
        throw DeviceError{printerOffLine, {}};
    } catch (const DeviceError& error) {
        if (error.number == printerOffLine) notes.noteNoPrinterChosen();
        throw;
    }
}

}  // namespace

std::unique_ptr<PrinterDestination> openPrinterDestination(const std::string& setting, Paper pdfPaper,
                                                           DeliveryNotes& notes) {
    if (setting.empty()) return openDefaultDestination(pdfPaper, notes);
    return openChosenDestination(setting, pdfPaper, notes);
}
