// app/command/best_command.h: a `best` command carried out: the days of
// its range rated and the best of them written to standard output.
#pragma once

#include "app/command/glance_requests.h"

// Computes the request's days through the run plan and the day step with
// the moon's glance, ranks them by rating and writes the best in the
// request's format; returns the exit status (a refusal's message goes to
// standard error).
int runBestCommand(const BestRequest& request);
