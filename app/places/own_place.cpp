/*
 * Turns what the user gave into a finished Place, and a town query into a town or a refusal
 * listing candidates. Each query builds its own TownMatcher from the gazetteer services.
 * ownPlaceOf settles position, then clock, then name, because the nearest-town clock is looked up
 * from the position.
 */
#include "app/places/own_place.h"

#include <stdexcept>

#include "platform/cp437_text.h"
#include "platform/gazetteer.h"
#include "platform/reader_language.h"

namespace {

TownMatcher matcherOf(const PlaceServices& services) {
    return TownMatcher(services.towns(), services.latin(), services.states());
}

}  // namespace

TownRefusal::TownRefusal(std::string_view query, const TownMatch& match)
    : PlaceError(townMatchRefusal(query, match)), candidateCount(match.candidateCount) {
    for (const Town& town : match.towns) candidates.push_back(townLine(town));
    if (match.kind == TownMatchKind::Found) candidates.clear();
    lines_ = message;
    // Every line brings its own line end in front, so none follows the last.
    for (const std::string& line : townCandidateLines(match)) lines_ += "\n  " + line;
}

std::string TownRefusal::lines() const { return lines_; }

NoTownNearby::NoTownNearby() : PlaceError(translated("no town of the gazetteer within 150 km to take the clock from")) {}

Town townNamed(std::string_view query, const PlaceServices& services) {
    const TownMatch match = matcherOf(services).match(query);
    if (match.kind != TownMatchKind::Found) throw TownRefusal(query, match);
    return match.towns.front();
}

std::vector<Town> townsMatching(std::string_view query, const PlaceServices& services) {
    return matcherOf(services).matches(query);
}

Town townShownIn(const Town& town, std::string_view language, const PlaceServices& services) {
    Town shown = town;
    if (language.empty()) return shown;
    // An empty name means no translation; only the copy's name changes, so its position and zone
    // stay.
    if (std::string name = services.townNameIn(town, language); !name.empty()) shown.name = std::move(name);
    return shown;
}

OwnPlaceMade ownPlaceOf(const OwnPlaceValues& values, const PlaceServices& services, const TimeZoneDatabase& zones) {
    const std::optional<Town>& town = values.town;
    // With these two checks passed, each town-> below is reached only when a town was given.
    if (!town && (!values.latitude || !values.longitude))
        throw std::logic_error("an own place needs a town or a latitude and a longitude");
    if (!town && !values.name) throw std::logic_error("an own place needs a town or a name");
    OwnPlaceMade made;
    Place& place = made.place;
    // Each coordinate is chosen alone: latitude 47 beside a town at 46.8, -92.1 gives 47, -92.1.
    place.latitude = values.latitude ? *values.latitude : town->latitude;
    place.longitude = values.longitude ? *values.longitude : town->longitude;
    if (values.clock) {
        place.clock = *values.clock;
    } else if (town) {
        // The town's zone holds even when a position was given beside it.
        place.clock = zoneClock(town->zoneName, zones);
    } else {
        made.clockFrom = nearbyTown(place.latitude, place.longitude, services.towns());
        if (!made.clockFrom) throw NoTownNearby();
        place.clock = zoneClock(made.clockFrom->town.zoneName, zones);
    }
    // Only a town's name is cut; a given name over the limit throws. This also sets printedName,
    // which menuName may take next.
    nameThePlace(place, values.name ? *values.name : cutPlaceName(town->name), services.latin());
    made.menuName = town && !values.name ? utf8ToPrintableCp437(townAndRegion(*town), services.latin())
                                         : place.printedName;
    return made;
}
