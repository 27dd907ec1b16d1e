/*
 * Declares the tides command's options and turns what was typed into a checked TidesRequest.
 * addTidesCommand binds the options to a TidesOptions; after parsing, tidesRequestOf reads that
 * together with the parsed command, which alone knows whether an option was given at all. The
 * parser refuses bad units, formats and day counts by itself, while dates and the choice between
 * place and station are checked here.
 */
#include "app/command/tides_request.h"

#include <CLI/CLI.hpp>

#include "app/command/table_request.h"
#include "app/iso_date.h"
#include "app/settings_file.h"
#include "tides/tide_height.h"

namespace {

CalendarDate tideDateOption(const std::string& option, const std::string& text) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    if (date) return *date;
    throw CommandFailure{exitStatus::usage, option + " " + shownValue(text) + ": " + isoDateRefusal(text)};
}

// Days from `first` to `last`, both counted.
int daysThrough(const CalendarDate& first, const CalendarDate& last) {
    // Both dates are taken at midnight UTC, where each day has 86400 seconds, so the division is
    // exact. 28 February to 1 March 2024 is 2 days apart and gives 3; a last day just before the
    // first gives 0.
    const std::int64_t seconds = utcSecondsOfDate(last.year, last.month, last.day) -
                                 utcSecondsOfDate(first.year, first.month, first.day);
    return static_cast<int>(seconds / 86400) + 1;
}

}  // namespace

// The parser keeps references to the fields of `options` and fills them while parsing, so
// `options` must outlive it.
CLI::App& addTidesCommand(CLI::App& app, TidesOptions& options) {
    CLI::App& tides = *app.add_subcommand(
        "tides", "the high and low waters at the tide station nearest a place, or at a station by name");
    addOwnPlaceOptions(tides, options.own);
    tides.add_option("--station", options.station,
                     "a tide station by its name, or words of it: \"Golden Gate\", \"Seattle, Puget Sound\"");
    // It may come without a value, which leaves the string empty; tidesRequestOf therefore asks
    // whether the option was given, not what it holds.
    tides.add_option("--stations", options.stations,
                     "list the tide stations whose names hold these words (every one without words) instead")
        ->expected(0, 1);
    CLI::Option_group* dates = tides.add_option_group("DATES", "the days of the run");
    dates->add_option("--start", options.start, "the first day, YYYY-MM-DD (default today)");
    CLI::Option_group* length = tides.add_option_group("LENGTH", "how long the run is (default 7 days)");
    length->add_option("--days", options.days, "N days (1 to 366)")->check(CLI::Range(1, longestTideDays));
    length->add_option("--end", options.end, "the last day, YYYY-MM-DD");
    // Neither or one of the two: --days and --end can't disagree, and with neither the default
    // length stands.
    length->require_option(0, 1);
    tides.add_option("--units", options.units, "heights in ft or m (default: the station's own)")
        ->check(CLI::IsMember({"ft", "m"}));
    tides.add_option("--format", options.format, "text (default), csv, json or ics")
        ->check(CLI::IsMember({"text", "csv", "json", "ics"}));
    tides.add_option("-o,--output", options.output, "the output file (default -, standard output)");
    tides.footer(R"(Heights are above the station's datum (Mean Lower Low Water for the United States' stations),
named in every output; times are on the clock of the place, else of the station.

Examples:
  quillmoor tides --place "Monterey, CA" --days 3    three days at the station nearest Monterey
  quillmoor tides --station "Golden Gate" --units m  a week at a station by name, in metres
  quillmoor tides --stations Seattle                 the stations whose names hold "Seattle"
)");
    return tides;
}

TidesRequest tidesRequestOf(const CLI::App& tides, const TidesOptions& options, const TidesContext& context) {
    TidesRequest request;
    request.format = options.format;
    request.outputPath = options.output;
    // Left unset without --units, which means the station's own; the parser has admitted only ft
    // and m.
    if (!options.units.empty()) request.unit = options.units == "m" ? TideUnit::Metres : TideUnit::Feet;
    // A listing ends the reading here, so a place, station or date given beside it is not
    // examined.
    if (tides.count("--stations") != 0) {
        request.listQuery = options.stations;
        return request;
    }
    const bool ownPlace = ownPlaceGiven(tides);
    if (ownPlace && !options.station.empty())
        throw CommandFailure{exitStatus::usage, "give a place or --station, not both"};
    if (ownPlace) {
        OwnPlaceRequest own = ownPlaceRequestOf(tides, options.own, context.zones, context.places);
        request.place = std::move(own.place);
        request.notes = std::move(own.notes);
    } else if (options.station.empty()) {
        // The settings file's place is the last resort. With --station it is not used and the
        // request's place stays empty, since chosenStation would otherwise take the place and
        // never look at the name.
        if (!context.settings.place)
            throw CommandFailure{exitStatus::usage,
                                 "tides: give a place (--place TOWN, or --lat and --lon) or --station NAME"};
        request.place = *context.settings.place;
    }
    request.stationName = options.station;
    request.withinKilometres = context.settings.tideStationKilometres;
    // A date that cannot be read is refused under its option's name.
    request.start = options.start.empty() ? context.today : tideDateOption("--start", options.start);
    request.days = options.days;
    if (!options.end.empty()) {
        const CalendarDate end = tideDateOption("--end", options.end);
        // From 1 May to 7 May is 7 days, the same run as --days 7.
        const int days = daysThrough(request.start, end);
        // The parser's range check covers only --days, so the length that --end makes is bounded
        // here; an end before the start gives less than 1.
        if (days < 1 || days > longestTideDays)
            throw CommandFailure{exitStatus::usage, "--end " + options.end + ": give a day from --start to " +
                                                        std::to_string(longestTideDays) + " days after it"};
        request.days = days;
    }
    return request;
}
