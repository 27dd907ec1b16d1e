// app/table_command.h: a `table` command carried out: the run computed
// unattended and written in the format asked for.
#pragma once

#include "app/table_request.h"

// Computes the run the request describes with the menus' own steps and the
// day loop, writes it to the request's output whole or not at all, and
// returns the exit status; a refusal's message goes to standard error.
int runTableCommand(const TableRequest& request);
