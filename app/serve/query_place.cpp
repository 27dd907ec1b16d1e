#include "app/serve/query_place.h"

#include "app/joined_text.h"
#include "app/place.h"
#include "app/serve/query_fields.h"
#include "app/serve/serve_places.h"
#include "app/town_match.h"

namespace {

// A value read by the place readers; their refusal names the parameter.
template <class Read>
auto placeValue(std::string_view name, const std::string& text, Read read) {
    try {
        return read();
    } catch (const PlaceError& refusal) {
        throw QueryRefusal{joined({shownField(name, text), ": ", refusal.message})};
    }
}

// The tables' name of a town: as the gazetteer spells it when the tables
// can print it, else in plain Latin letters; at most 30 characters.
std::string townPlaceName(const Town& town, const ServePlaces& places) {
    try {
        return checkedPlaceName(town.name);
    } catch (const PlaceError&) {
        return checkedPlaceName(places.latinAscii(town.name).substr(0, longestPlaceName));
    }
}

Place townPlace(const std::string& query, const ServePlaces& places) {
    const TownMatch match = places.town(query);
    if (match.kind != TownMatchKind::Found) {
        std::string refusal = joined({"place=: ", townMatchRefusal(query, match)});
        for (const Town& candidate : match.towns) refusal += "\n  " + townLine(candidate);
        throw QueryRefusal{refusal};
    }
    const Town& town = match.towns.front();
    Place place;
    place.name = townPlaceName(town, places);
    place.latitude = town.latitude;
    place.longitude = town.longitude;
    place.clock = placeValue("place", query, [&] { return zoneClock(town.zoneName, places.zones()); });
    return place;
}

Place positionPlace(const QueryFields& fields, const ServePlaces& places) {
    const std::string* latitude = fields.find("lat");
    const std::string* longitude = fields.find("lon");
    if (latitude == nullptr || longitude == nullptr) throw QueryRefusal{"a position needs both lat= and lon="};
    Place place;
    place.latitude = placeValue("lat", *latitude, [&] { return readLatitude(*latitude); });
    place.longitude = placeValue("lon", *longitude, [&] { return readLongitude(*longitude); });
    // Without a name the tables show the position as it was given.
    const std::string name = joined({*latitude, " ", *longitude});
    place.name = placeValue("lat", name, [&] { return checkedPlaceName(name); });
    if (const std::string* zone = fields.find("timezone")) {
        place.clock = placeValue("timezone", *zone, [&] { return zoneClock(*zone, places.zones()); });
        return place;
    }
    const std::optional<NearbyTown> nearby = places.nearby(place.latitude, place.longitude);
    if (!nearby)
        throw QueryRefusal{joined({"lat=", shownValue(*latitude), "&lon=", shownValue(*longitude),
                                   ": no town within 150 km gives the clock; give timezone="})};
    place.clock = placeValue("lat", name, [&] { return zoneClock(nearby->town.zoneName, places.zones()); });
    return place;
}

}  // namespace

std::optional<RunPlace> queryPlace(const QueryFields& fields, const ServePlaces& places) {
    const bool town = fields.has("place");
    const bool position = fields.has("lat") || fields.has("lon");
    const bool state = fields.has("state");
    const bool preset = fields.has("preset");
    if (static_cast<int>(town) + static_cast<int>(position) + static_cast<int>(state) + static_cast<int>(preset) > 1)
        throw QueryRefusal{"give one place: place=, lat= and lon=, state= or preset"};
    if (fields.has("timezone") && !position) throw QueryRefusal{"timezone= goes with lat= and lon="};
    const std::string* name = fields.find("name");
    if (name != nullptr && !town && !position) throw QueryRefusal{"name= goes with place= or lat= and lon="};

    if (preset) {
        if (!fields.find("preset")->empty()) throw QueryRefusal{shownField("preset", *fields.find("preset")) + ": preset takes no value"};
        return RunPlace{PresetPlace{}};
    }
    if (state) {
        const std::string& code = *fields.find("state");
        if (code.size() != 2) throw QueryRefusal{shownField("state", code) + ": give a two-letter postal code"};
        const std::optional<StateRecord> record = places.state(code);
        if (!record) throw QueryRefusal{shownField("state", code) + ": no such state in STATES.DAT"};
        return RunPlace{StatePlace{record->code, places.statePosition(), record}};
    }
    if (!town && !position) return std::nullopt;
    Place place = town ? townPlace(*fields.find("place"), places) : positionPlace(fields, places);
    if (name != nullptr) place.name = placeValue("name", *name, [&] { return checkedPlaceName(*name); });
    return RunPlace{std::move(place)};
}
