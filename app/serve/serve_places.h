// app/serve/serve_places.h: the places a server's requests name, for many
// threads at once.
//
// Towns come from the gazetteer through the town matcher, positions take
// the zone of the nearest town when no zone is given, states come from the
// states file's records read when the server starts: no request reads a
// file. The gazetteer's and the transliteration's libraries are asked one
// request at a time; what a town query matched is kept, up to a bound.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/state_position.h"
#include "app/state_record.h"
#include "app/town_match.h"

class Gazetteer;
class Transliteration;
class TimeZoneDatabase;

struct ServePlaceServices {
    const Gazetteer& gazetteer;
    const Transliteration& latin;
    std::vector<StateRecord> states;  // the states file's records
    StatePosition statePosition;      // where a state's run is worked out (the settings file says)
    const TimeZoneDatabase& zones;    // safe for many threads (SharedTime)
};

class ServePlaces {
public:
    explicit ServePlaces(ServePlaceServices services);
    ServePlaces(const ServePlaces&) = delete;
    ServePlaces& operator=(const ServePlaces&) = delete;

    // The town matcher's answer for `query` (UTF-8).
    TownMatch town(std::string_view query) const;
    // The town nearest to the position within 150 km, or none.
    std::optional<NearbyTown> nearby(double latitude, double longitude) const;
    // The states file's record of a postal code (either letter case), or none.
    std::optional<StateRecord> state(std::string_view code) const;
    // `utf8` in printable ASCII, by the transliteration.
    std::string latinAscii(std::string_view utf8) const;

    StatePosition statePosition() const { return services_.statePosition; }
    const TimeZoneDatabase& zones() const { return services_.zones; }

private:
    ServePlaceServices services_;
    TownMatcher matcher_;
    mutable std::mutex asking_;
    mutable std::map<std::string, TownMatch, std::less<>> matched_;
};
