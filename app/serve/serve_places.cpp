#include "app/serve/serve_places.h"

#include "app/ascii_text.h"
#include "platform/transliteration.h"

namespace {

// The most town queries kept; past it the kept answers start afresh.
constexpr std::size_t keptTownQueries = 4096;

}  // namespace

ServePlaces::ServePlaces(ServePlaceServices services)
    : services_(std::move(services)), matcher_(services_.gazetteer, services_.latin, services_.states) {}

TownMatch ServePlaces::town(std::string_view query) const {
    const std::lock_guard<std::mutex> lock(asking_);
    if (const auto kept = matched_.find(query); kept != matched_.end()) return kept->second;
    TownMatch match = matcher_.match(query);
    if (matched_.size() >= keptTownQueries) matched_.clear();
    matched_.emplace(std::string(query), match);
    return match;
}

std::optional<NearbyTown> ServePlaces::nearby(double latitude, double longitude) const {
    const std::lock_guard<std::mutex> lock(asking_);
    return nearbyTown(latitude, longitude, services_.gazetteer);
}

std::optional<StateRecord> ServePlaces::state(std::string_view code) const {
    const std::string wanted = upperCased(code);
    for (const StateRecord& record : services_.states)
        if (upperCased(record.code) == wanted) return record;
    return std::nullopt;
}

std::string ServePlaces::latinAscii(std::string_view utf8) const {
    const std::lock_guard<std::mutex> lock(asking_);
    return services_.latin.latinAscii(utf8);
}
