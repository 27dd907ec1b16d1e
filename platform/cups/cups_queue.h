// platform/cups/cups_queue.h: finding the print server queue a job goes to.
#pragma once

#include <string>

#include "platform/cups/print_server.h"

// The name of the queue that `setting` names ("NAME", "NAME/INSTANCE", or
// empty for the default destination), as `server` spells it, checked to take
// a job now. An instance only chooses the queue: its saved options are not
// applied, so the job prints with the queue's own defaults. Throws
// DeviceError (printerOffLine, its reason the line of queueNotReadyReason)
// when no server answers, or the queue is missing, stopped or refusing jobs.
std::string findReadyQueue(PrintServer& server, const std::string& setting);

// True when a print server answers and has a default destination (LPDEST,
// PRINTER, the user's lpoptions or the server's own default), ready or not.
bool hasDefaultQueue(PrintServer& server);

// One line saying why the queue `name` (empty: the default destination) in
// `status` takes no job, as the server told it; empty for a ready queue.
std::string queueNotReadyReason(const QueueStatus& status, const std::string& name);
