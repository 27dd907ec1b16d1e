// app/command/command_arguments.h: the program's arguments read into what
// they ask for, without doing any of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command/glance_requests.h"
#include "app/command/places_request.h"
#include "app/command/table_request.h"
#include "app/command/tides_request.h"
#include "app/serve/serve_request.h"
#include "platform/reader_clock.h"
#include "platform/system_date.h"

class PlaceServices;
struct Settings;
class TideStations;
class TimeZoneDatabase;

// What a command starts from besides its arguments.
struct CommandEnvironment {
    CalendarDate today;             // the default start date
    const Settings& settings;       // the settings file's place and the states' position
    const TimeZoneDatabase& zones;  // for a place's --timezone
    // An environment variable (QUILLMOOR_START_DIRECTORY, QUILLMOOR_PDF_PAPER),
    // or null when it is unset.
    std::function<const char*(const char*)> variable;
    // The towns of --place and `places`, and the letters of names.
    const PlaceServices& places;
    // Serves as the `serve` command asks, with the machine's server and
    // gazetteer; returns the exit status.
    std::function<int(const ServeRequest&)> serve = {};
    // The clock a locale's data keeps ("de_DE.UTF-8", "nb"), for a run that
    // neither --clock nor the settings file gives one: the clock of LC_TIME's
    // locale, else (C, POSIX or none) the clock of the run's language.
    std::function<ClockHours(const std::string& localeName)> clockOfLocale = {};
    // The tide stations of `tides`, opened when first asked for; throws
    // std::runtime_error when the database cannot be read.
    std::function<const TideStations&()> tides = {};
};

// --clock and --lang as the arguments give them (the last of each; a value
// they refuse is left out here and refused by parseArguments). Read before
// the rest, for the words of --help and of every message depend on them.
struct ReaderOptions {
    std::optional<ClockHours> clock;
    std::string language;
};
ReaderOptions readerOptionsOf(const std::vector<std::string>& arguments);

// --help or --version: the text for standard output, and success.
struct HelpText {
    std::string text;
};

// A usage error: the whole text for standard error (one or more lines, each
// ended), and the usage status 64.
struct UsageError {
    std::string text;
};

using ParsedArguments =
    std::variant<TableRequest, PlacesRequest, ServeRequest, BestRequest, NowRequest, TidesRequest, HelpText, UsageError>;

// Reads `arguments` (without the program's name): `table` and its options,
// `places` and its query, `serve` and its options, `best` and `now` and
// theirs, --help or --version. A town of --place is looked up as the options
// are read; throws DeviceError when the states file it needs cannot be read.
ParsedArguments parseArguments(const std::vector<std::string>& arguments, const CommandEnvironment& environment);
