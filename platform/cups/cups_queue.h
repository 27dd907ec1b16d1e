// platform/cups/cups_queue.h: finding the print server queue a job goes to.
#pragma once

#include <string>

// The name of the queue that `setting` names ("NAME", "NAME/INSTANCE", or
// empty for the server's default destination), checked to take a job now.
// An instance only chooses the queue: its saved options are not applied, so
// the job prints with the queue's own defaults. Throws DeviceError
// (printerOffLine) when no server answers, or the queue is missing, stopped,
// or refusing jobs.
std::string findReadyQueue(const std::string& setting);

// True when a print server answers and has a default destination (LPDEST,
// PRINTER, the user's lpoptions or the server's own default).
bool cupsHasDefaultDestination();
