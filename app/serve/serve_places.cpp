#include "app/serve/serve_places.h"

#include "app/ascii_text.h"
#include "app/place_services.h"

namespace {

// The most town queries kept; past it the kept answers start afresh.
constexpr std::size_t keptTownQueries = 4096;

}  // namespace

ServePlaces::ServePlaces(const PlaceServices& services, StatePosition statePosition, const TimeZoneDatabase& zones)
    : services_(services),
      statePosition_(statePosition),
      zones_(zones),
      matcher_(services.gazetteer(), services.latin(), services.states()) {}

TownMatch ServePlaces::town(std::string_view query) const {
    const std::lock_guard<std::mutex> lock(asking_);
    if (const auto kept = matched_.find(query); kept != matched_.end()) return kept->second;
    TownMatch match = matcher_.match(query);
    if (matched_.size() >= keptTownQueries) matched_.clear();
    matched_.emplace(std::string(query), match);
    return match;
}

OwnPlaceMade ServePlaces::ownPlace(const OwnPlaceValues& values) const {
    const std::lock_guard<std::mutex> lock(asking_);
    return ownPlaceOf(values, services_, zones_);
}

std::optional<StateRecord> ServePlaces::state(std::string_view code) const {
    const std::string wanted = upperCased(code);
    for (const StateRecord& record : services_.states())
        if (upperCased(record.code) == wanted) return record;
    return std::nullopt;
}
