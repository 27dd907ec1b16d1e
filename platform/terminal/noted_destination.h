// platform/terminal/noted_destination.h: a destination whose finished jobs
// leave a delivery note.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/delivery_notes.h"
#include "platform/printer_destination.h"

// The note of a job that went to `destination`, worked out as the job ends;
// none when the user sees the job come out (a printer port, a command).
using JobNote = std::function<std::optional<std::string>()>;

// Wraps `destination` so that a job that was written to and then finished
// (or closed as it stands) adds `note`'s line to `notes`. A close right
// after a failed write adds nothing: the job goes on in the destination
// that the retry opens.
std::unique_ptr<PrinterDestination> notedDestination(std::unique_ptr<PrinterDestination> destination,
                                                     DeliveryNotes& notes, JobNote note);
