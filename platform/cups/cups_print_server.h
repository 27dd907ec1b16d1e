// platform/cups/cups_print_server.h: the machine's print server, through
// libcups.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/cups/print_server.h"

// How long the machine's print server may keep the program waiting.
struct PrintServerLimits {
    // The longest one step may wait for the server: connecting, one request
    // and its answer, one piece of a job's document. A server that accepts
    // the connection and then stays silent (stopped, hung) is given up on
    // after this, as if there were none.
    std::chrono::milliseconds stepLimit{5000};
    // Asked again and again while a step waits (about ten times a second);
    // true ends the wait at once, as the limit would. The program's end
    // signals answer it.
    std::function<bool()> endRequested = [] { return false; };
};

// The server that libcups finds (CUPS_SERVER, the client configuration, the
// local scheduler), each call on a connection of its own within `limits`.
// The server is never asked for a password: a queue that wants one refuses
// the job instead of prompting on the terminal.
std::shared_ptr<PrintServer> machinePrintServer(PrintServerLimits limits);
