// app/command_line.h: the program started with arguments.
#pragma once

#include "platform/system_date.h"

struct Settings;
class TimeZoneDatabase;

// What a command starts from besides its arguments.
struct CommandLineContext {
    CalendarDate today;                // the default start date
    const Settings& settings;          // the settings file's place and the states' position
    const TimeZoneDatabase& zones;     // for a place's --timezone
};

// Reads the arguments (`quillmoor table ...`, --help, --version) and carries
// them out; returns the exit status: 0, or 64 for a usage error, 66 for a
// missing data file, 73 for an output that cannot be created and 74 for one
// that cannot be written.
int runCommandLine(int argc, char** argv, const CommandLineContext& context);
