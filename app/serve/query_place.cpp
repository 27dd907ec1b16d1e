#include "app/serve/query_place.h"

#include "app/places/joined_text.h"
#include "app/places/own_place.h"
#include "app/places/place.h"
#include "app/serve/query_fields.h"
#include "app/serve/serve_places.h"
#include "app/places/town_match.h"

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

}  // namespace

std::optional<RunPlace> queryPlace(const QueryFields& fields, const ServePlaces& places) {
    const bool town = fields.has("place");
    const bool position = fields.has("lat") || fields.has("lon");
    const bool state = fields.has("state");
    const bool preset = fields.has("preset");
    if (static_cast<int>(town) + static_cast<int>(position) + static_cast<int>(state) + static_cast<int>(preset) > 1)
        throw QueryRefusal{"give one place: place=, lat= and lon=, state= or preset"};
    if (fields.has("timezone") && !town && !position) throw QueryRefusal{"timezone= goes with place= or lat= and lon="};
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

    OwnPlaceValues values;
    std::string shownPlace;  // what a refusal of the whole place names
    if (town) {
        const std::string& query = *fields.find("place");
        const TownMatch match = places.town(query);
        if (match.kind != TownMatchKind::Found) {
            const TownRefusal refusal(query, match);
            throw TownQueryRefusal("place=: " + refusal.lines(), "place=: " + refusal.message, refusal.candidates,
                                   refusal.candidateCount);
        }
        values.town = match.towns.front();
        shownPlace = shownField("place", query);
    } else {
        const std::string* latitude = fields.find("lat");
        const std::string* longitude = fields.find("lon");
        if (latitude == nullptr || longitude == nullptr) throw QueryRefusal{"a position needs both lat= and lon="};
        values.latitude = placeValue("lat", *latitude, [&] { return readLatitude(*latitude); });
        values.longitude = placeValue("lon", *longitude, [&] { return readLongitude(*longitude); });
        // Without a name the tables show the position as it was given.
        if (name == nullptr) values.name = joined({*latitude, " ", *longitude});
        shownPlace = joined({"lat=", shownValue(*latitude), "&lon=", shownValue(*longitude)});
    }
    if (const std::string* zone = fields.find("timezone"))
        values.clock = placeValue("timezone", *zone, [&] { return zoneClock(*zone, places.zones()); });
    if (name != nullptr) values.name = placeValue("name", *name, [&] { return checkedPlaceName(*name); });
    try {
        return RunPlace{places.ownPlace(values).place};
    } catch (const NoTownNearby& refusal) {
        throw QueryRefusal{joined({shownPlace, ": ", refusal.message, "; give timezone="})};
    } catch (const PlaceError& refusal) {
        throw QueryRefusal{joined({shownPlace, ": ", refusal.message})};
    }
}
