// app/places/own_place.h: a place of the user's own from what the user gave: a town
// by name, a position, a clock and a name, any of which may be left out
// where another gives it. The settings file and the command line read their
// values, then ownPlaceOf makes the place.
//
// A town gives its position, the zone of the time-zone database it keeps and
// its name; a position, clock or name given beside it takes the place of the
// town's. A position without a town or a clock takes the zone of the nearest
// town of the gazetteer within 150 km.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/place.h"
#include "app/places/place_services.h"
#include "app/places/town_match.h"

class TimeZoneDatabase;

// A town query that names no town or several.
struct TownRefusal : PlaceError {
    TownRefusal(std::string_view query, const TownMatch& match);
    // townLine of each candidate listed (at most 20), largest or nearest first.
    std::vector<std::string> candidates;
    // How many candidates there are in all, listed or not.
    std::size_t candidateCount = 0;
    // The one-line refusal (townMatchRefusal), then each candidate on a line
    // of its own after two blanks, then "  and 718 more" when not all are
    // listed (townCandidateLines); no line end after the last.
    std::string lines() const;

private:
    std::string lines_;
};

// A position without a clock and without a town within 150 km.
struct NoTownNearby : PlaceError {
    NoTownNearby();
};

// The town `query` names ("Duluth, MN", app/places/town_match.h). Throws
// TownRefusal; DeviceError when the states file cannot be read.
Town townNamed(std::string_view query, const PlaceServices& services);

// Every town `query` matches, largest first; empty when none does. Throws
// DeviceError when the states file cannot be read.
std::vector<Town> townsMatching(std::string_view query, const PlaceServices& services);

// The town as a reader of `language` ("de", "pt_BR") is shown it: under
// its name in that language where the gazetteer's translations have one
// ("Munich" as "München"), else as it is; an empty language leaves it so.
Town townShownIn(const Town& town, std::string_view language, const PlaceServices& services);

// What the user gave; none: not given.
struct OwnPlaceValues {
    std::optional<Town> town;
    std::optional<double> latitude;   // decimal degrees, north positive, checked
    std::optional<double> longitude;  // decimal degrees, east positive, checked
    std::optional<PlaceClock> clock;
    std::optional<std::string> name;  // UTF-8
};

struct OwnPlaceMade {
    Place place;
    // The town whose zone is the place's clock when neither a clock nor a
    // town was given; none otherwise.
    std::optional<NearbyTown> clockFrom;
    // How the menu names the place, code page 437: the town and its state
    // ("Duluth, Minnesota") for a town under its own name, else the printed
    // name.
    std::string menuName;
};

// The place of `values`, which hold a town or both latitude and longitude,
// and a town or a name. The town's name is cut to 30 characters. Throws
// PlaceError for a name that checkedPlaceName refuses or a zone that `zones`
// does not know, NoTownNearby for a position without a clock that has no
// town within 150 km.
OwnPlaceMade ownPlaceOf(const OwnPlaceValues& values, const PlaceServices& services, const TimeZoneDatabase& zones);
