// app/command/own_place_options.h: the `table` command's options for a place
// of the user's own: a town by --place, a position by --lat and --lon, a
// clock by --timezone or --utc-offset with --dst, a name by --name.
#pragma once

#include <string>
#include <vector>

#include "app/places/place.h"

namespace CLI {
class App;
}
class PlaceServices;
class TimeZoneDatabase;

// The options as typed.
struct OwnPlaceOptions {
    std::string town, latitude, longitude, zoneName, daylightSaving, name;
    double utcOffset = 0;
};

// Adds the options to `table` as the group OWN PLACE, read into `options`.
void addOwnPlaceOptions(CLI::App& table, OwnPlaceOptions& options);

// True when any of the options is given.
bool ownPlaceGiven(const CLI::App& table);

// A place read from the options, with the lines to tell on standard error
// before the run (where a position's clock came from).
struct OwnPlaceRequest {
    Place place;
    std::vector<std::string> notes;
};

// The place the options give, checked as the settings file's place is (see
// app/places/own_place.h): --place, or both --lat and --lon; the clock from
// --timezone, --utc-offset or the town, else the zone of the nearest town
// within 150 km, with a note; the name from --name, the town, or the
// position as typed. Zones are read from `zones`, towns from `places`. Throws CommandFailure (64) naming the option, with
// the candidates of an ambiguous town on the lines after it; DeviceError
// when the states file a town needs cannot be read.
OwnPlaceRequest ownPlaceRequestOf(const CLI::App& table, const OwnPlaceOptions& options, const TimeZoneDatabase& zones,
                                  const PlaceServices& places);
