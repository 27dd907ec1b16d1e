// app/serve/serve_places.h: the places a server's requests name, for many
// threads at once.
//
// Towns and positions become own places as the command line makes them
// (app/own_place.h), states come from the states file's records read when
// the server starts: no request reads a file. The gazetteer's and the
// transliteration's libraries are asked one request at a time; what a town
// query matched is kept, up to a bound.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/own_place.h"
#include "app/state_position.h"
#include "app/state_record.h"
#include "app/town_match.h"

class PlaceServices;
class TimeZoneDatabase;

class ServePlaces {
public:
    // Reads the states file's records through `services` (DeviceError when
    // it cannot be read); `zones` must be safe for many threads (SharedTime).
    ServePlaces(const PlaceServices& services, StatePosition statePosition, const TimeZoneDatabase& zones);
    ServePlaces(const ServePlaces&) = delete;
    ServePlaces& operator=(const ServePlaces&) = delete;

    // The town matcher's answer for `query` (UTF-8).
    TownMatch town(std::string_view query) const;
    // The own place of `values` (app/own_place.h: ownPlaceOf); throws as it does.
    OwnPlaceMade ownPlace(const OwnPlaceValues& values) const;
    // The states file's record of a postal code (either letter case), or none.
    std::optional<StateRecord> state(std::string_view code) const;

    StatePosition statePosition() const { return statePosition_; }
    const TimeZoneDatabase& zones() const { return zones_; }

private:
    const PlaceServices& services_;
    StatePosition statePosition_;
    const TimeZoneDatabase& zones_;
    TownMatcher matcher_;
    mutable std::mutex asking_;
    mutable std::map<std::string, TownMatch, std::less<>> matched_;
};
