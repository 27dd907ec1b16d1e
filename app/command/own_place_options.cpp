#include "app/command/own_place_options.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/command/table_request.h"
#include "app/places/own_place.h"
#include "platform/reader_language.h"
#include "platform/user_message.h"

namespace {

constexpr const char* ownPlaceOptions[] = {"--place", "--lat", "--lon", "--timezone", "--utc-offset", "--dst", "--name"};

// A value read by the place model; its refusal becomes a usage error that
// names the option.
template <class Read>
auto placeValue(const std::string& option, const std::string& text, Read read) {
    try {
        return read();
    } catch (const TownRefusal& refusal) {
        throw CommandFailure{exitStatus::usage, option + " " + shownValue(text) + ": " + refusal.lines()};
    } catch (const PlaceError& refusal) {
        throw CommandFailure{exitStatus::usage, option + " " + shownValue(text) + ": " + refusal.message};
    }
}

// The clock of --timezone or of --utc-offset with --dst; none without either.
std::optional<PlaceClock> clockOf(const CLI::App& table, const OwnPlaceOptions& options, const TimeZoneDatabase& zones) {
    const bool byOffset = table.count("--utc-offset") != 0;
    if (byOffset && !options.zoneName.empty())
        throw CommandFailure{exitStatus::usage,
                             translated("give the place's clock with --timezone NAME or with --utc-offset HOURS, not both")};
    if (!byOffset && !options.daylightSaving.empty())
        throw CommandFailure{exitStatus::usage, translated("--dst goes with --utc-offset; a --timezone zone keeps its own rule")};
    if (byOffset) {
        const std::string rule = options.daylightSaving.empty() ? "none" : options.daylightSaving;
        const DaylightSavingRule daylightSaving =
            placeValue("--dst", rule, [&] { return readDaylightSavingRule(rule); });
        std::ostringstream hours;
        hours << options.utcOffset;
        return placeValue("--utc-offset", hours.str(), [&] { return offsetClock(options.utcOffset, daylightSaving); });
    }
    if (!options.zoneName.empty())
        return placeValue("--timezone", options.zoneName,
                          [&] { return zoneClock(options.zoneName, zones); });
    return std::nullopt;
}

}  // namespace

void addOwnPlaceOptions(CLI::App& table, OwnPlaceOptions& options) {
    CLI::Option_group* own = table.add_option_group(
        translatable("OWN PLACE"), translated("a place of your own (default: the settings file's place, if it has one): a town by --place, or "
                     "--lat and --lon (the clock from --timezone, or --utc-offset and --dst, else the zone of the "
                     "nearest town within 150 km); --lat, --lon, the clock and --name override the town's"));
    own->add_option("--place", options.town,
                    translated("a town of 15,000 people or more by its name, with a state, postal code or country after a "
                    "comma when the name is not enough: \"Duluth, MN\", \"Paris, France\""));
    own->add_option("--lat", options.latitude,
                    translated("latitude, north positive: 44.98, 44.98N, \"44 58 N\", 44°58'N, 44°58.8'N or 44°58'48\"N"));
    own->add_option("--lon", options.longitude, translated("longitude, east positive: -93.27, 93.27W, 93°16'W ..."));
    own->add_option("--timezone", options.zoneName, translated("the clock: a zone of the time-zone database (America/Chicago)"));
    own->add_option("--utc-offset", options.utcOffset, translated("the clock: hours ahead of Greenwich, -12 to 14 in quarter hours"));
    own->add_option("--dst", options.daylightSaving, translated("with --utc-offset: us (the United States' rule) or none (default)"));
    own->add_option("--name", options.name, translated("the place's name in the tables, at most 30 characters of any script"));
}

bool ownPlaceGiven(const CLI::App& table) {
    for (const char* option : ownPlaceOptions)
        if (table.count(option) != 0) return true;
    return false;
}

OwnPlaceRequest ownPlaceRequestOf(const CLI::App& table, const OwnPlaceOptions& options, const TimeZoneDatabase& zones,
                                  const PlaceServices& places) {
    const bool byTown = table.count("--place") != 0;
    if (!byTown && (options.latitude.empty() || options.longitude.empty()))
        throw CommandFailure{exitStatus::usage,
                             translated("a place of your own needs both --lat and --lon, or a town by --place")};
    OwnPlaceValues values;
    if (byTown)
        values.town = placeValue("--place", options.town, [&] { return townNamed(options.town, places); });
    if (!options.latitude.empty())
        values.latitude = placeValue("--lat", options.latitude, [&] { return readLatitude(options.latitude); });
    if (!options.longitude.empty())
        values.longitude = placeValue("--lon", options.longitude, [&] { return readLongitude(options.longitude); });
    values.clock = clockOf(table, options, zones);
    // Without a name or a town the tables show the position as it was typed.
    const bool named = table.count("--name") != 0;
    if (named || !byTown) {
        const std::string name = named ? options.name : options.latitude + " " + options.longitude;
        values.name = placeValue("--name", name, [&] { return checkedPlaceName(name); });
    } else if (const std::string language = readerLanguage(); language != "en") {
        // The town under its name in the reader's language, where the gazetteer has one.
        const Town shown = townShownIn(*values.town, language, places);
        if (shown.name != values.town->name) values.name = cutPlaceName(shown.name);
    }
    const std::string position = "--lat " + shownValue(options.latitude) + " --lon " + shownValue(options.longitude);
    try {
        OwnPlaceMade made = ownPlaceOf(values, places, zones);
        OwnPlaceRequest request{std::move(made.place), {}};
        if (made.clockFrom)
            request.notes.push_back(nearbyZoneNote(*made.clockFrom) + translated("; give --timezone to choose another"));
        return request;
    } catch (const NoTownNearby& far) {
        throw CommandFailure{exitStatus::usage, position + ": " + far.message + translated("; give --timezone or --utc-offset")};
    } catch (const PlaceError& refusal) {
        // The zone of a town or of the nearest town that the machine's
        // database does not know.
        throw CommandFailure{exitStatus::usage,
                             (byTown ? "--place " + shownValue(options.town) : position) + ": " + refusal.message};
    }
}
