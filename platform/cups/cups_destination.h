// platform/cups/cups_destination.h: printing through a print server queue.
#pragma once

#include <memory>
#include <string>

#include "platform/cups/print_server.h"
#include "platform/delivery_notes.h"
#include "platform/pdf/page_geometry.h"
#include "platform/printer_destination.h"

// Whether a queue's failures carry the server's reason (DeviceError's
// reason, which the "not on line" screen shows below its prompt).
enum class QueueReasons { told, untold };

// A destination that draws the printer's bytes as PDF pages on sheets of
// `paper`, as the "pdf:" destination does, and hands them to the queue named
// `queue` of `server` ("NAME" or "NAME/INSTANCE"; the default destination
// when empty) as one job when the job is finished, asking for the pages to
// be scaled to the printable area. The queue is asked at the first write and
// again at the finish, each failing with printerOffLine when no server
// answers or the queue is missing, stopped or refusing jobs (with the reason
// as the server told it when `reasons` is told); the retry asks again. A job
// closed unfinished (given up in the middle) is handed over with the pages
// drawn so far, as paper keeps what was printed. A job handed over is noted
// in `notes`, with its fate as the server tells it when the notes are told
// (so `server` lives as long as the notes); a job given up after its queue
// refused it is noted with the reason.
std::unique_ptr<PrinterDestination> openCupsDestination(std::shared_ptr<PrintServer> server,
                                                        const std::string& queue, Paper paper,
                                                        DeliveryNotes& notes, QueueReasons reasons);
