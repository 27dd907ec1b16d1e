#include "app/serve/serve_places.h"

#include "app/places/ascii_text.h"
#include "app/places/town_index.h"

std::string ServePlaces::LockedLatin::latinAscii(std::string_view utf8) const {
    const std::lock_guard<std::mutex> lock(turn_);
    return latin_.latinAscii(utf8);
}

ServePlaces::ServePlaces(const PlaceServices& services, StatePosition statePosition, const TimeZoneDatabase& zones)
    : services_(services),
      latin_(services.latin()),
      states_(services.states()),
      statePosition_(statePosition),
      zones_(zones),
      matcher_(services.towns(), latin_, states_) {}

const TownIndex& ServePlaces::towns() const { return services_.towns(); }

std::string ServePlaces::townNameIn(const Town& town, std::string_view language) const {
    return services_.townNameIn(town, language);
}

TownMatch ServePlaces::town(std::string_view query) const { return matcher_.match(query); }

OwnPlaceMade ServePlaces::ownPlace(const OwnPlaceValues& values) const { return ownPlaceOf(values, *this, zones_); }

std::optional<StateRecord> ServePlaces::state(std::string_view code) const {
    const std::string wanted = upperCased(code);
    for (const StateRecord& record : states_)
        if (upperCased(record.code) == wanted) return record;
    return std::nullopt;
}
