// app/command/tides_request.h: the `tides` command, which tells the high
// and low waters at a tide station: its options and what they ask for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command/own_place_options.h"
#include "app/places/place.h"
#include "platform/system_date.h"
#include "platform/tide_stations.h"

namespace CLI {
class App;
}
class PlaceServices;
struct Settings;
class TimeZoneDatabase;

// How many days the command tells unless --days or --end says otherwise.
inline constexpr int defaultTideDays = 7;
// The most days one command tells.
inline constexpr int longestTideDays = 366;

struct TidesRequest {
    // Where: a place (the nearest station to it), or a station by name.
    std::optional<Place> place;
    std::string stationName;  // --station NAME: a station whose name holds its words
    // --stations QUERY: list the stations whose names hold its words instead.
    std::optional<std::string> listQuery;
    double withinKilometres = 50;  // a place's station is at most this far
    CalendarDate start;            // the first day, on the clock of the times
    int days = defaultTideDays;    // 1..longestTideDays
    std::optional<TideUnit> unit;  // none: the station's own
    std::string format = "text";   // text, csv, json or ics
    std::string outputPath = "-";  // "-": standard output
    std::vector<std::string> notes;  // lines for standard error before the run
};

// The options as typed.
struct TidesOptions {
    OwnPlaceOptions own;
    std::string station, stations, start, end, units, format = "text", output = "-";
    int days = defaultTideDays;
};

// Adds the command `tides` with its options to `app`, read into `options`;
// returns the command.
CLI::App& addTidesCommand(CLI::App& app, TidesOptions& options);

// What the options are read against: today, the settings file's place and
// its reach for a station, the zones and the towns.
struct TidesContext {
    CalendarDate today;
    const Settings& settings;
    const TimeZoneDatabase& zones;
    const PlaceServices& places;
};

// The request the options make (the output path as typed). Throws CommandFailure (64) for options that
// do not go together, a bad date or length; DeviceError when the states file
// a town needs cannot be read.
TidesRequest tidesRequestOf(const CLI::App& tides, const TidesOptions& options, const TidesContext& context);
