// app/command/command_line.h: the program started with arguments.
#pragma once

#include "app/command/command_arguments.h"

// Reads the arguments (`quillmoor table ...`, `best ...`, `now ...`,
// `tides ...`, `places ...`, --help, --version) and carries them out; returns the exit
// status: 0, or 1 for a `places` query that matches no town (or a `tides`
// refusal: no station near the place, none of the name), 64 for a usage
// error, 66 for a missing data file, 73 for an output that cannot be created
// and 74 for one that cannot be written.
int runCommandLine(int argc, char** argv, const CommandEnvironment& environment);
