// platform/gazetteer.h: the towns of the world known by name, offline, as
// their source gives them: every town once, and the names each is known by
// in other languages.
//
// Positions are decimal degrees, north and east positive; distances are
// great-circle kilometres on a sphere of the Earth's mean radius.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One town. Texts are UTF-8, as the gazetteer spells them; some are kept
// without their accents ("Zurich", "Krakow").
struct Town {
    std::string name;         // "Duluth", "Tromsø"
    std::string state;        // the state or province: "Minnesota", "Canton of Zurich"; may be empty
    std::string country;      // "United States of America"
    std::string countryCode;  // ISO 3166-1 two letters, upper case: "US"
    std::string zoneName;     // a zone of the time-zone database: "America/Chicago"
    double latitude = 0;      // -90..90
    double longitude = 0;     // -180..180
    std::uint32_t population = 0;  // people
    std::string id;           // the gazetteer's own key of the town ("5024719"); may be empty

    bool operator==(const Town&) const = default;
};

// A name of a town in another language: the town by its place in
// Gazetteer::towns, the language's code ("de", "pt_BR") and the name, UTF-8.
struct TownTranslation {
    std::uint32_t town = 0;
    std::string language;
    std::string name;
};

class Gazetteer {
public:
    virtual ~Gazetteer() = default;
    // Every town, each once, in the gazetteer's own order.
    virtual std::vector<Town> towns() const = 0;
    // Every name of those towns in another language, as the gazetteer's
    // translations give them (a name may equal the town's own).
    virtual std::vector<TownTranslation> translations() const = 0;
    // A text that changes whenever the towns or their translations may
    // have: an index made from them is stale once it differs.
    virtual std::string stamp() const = 0;
    // The name of `town` in a language ("de", "pt_BR"), UTF-8; empty where
    // the translations have none.
    virtual std::string nameIn(const Town& town, std::string_view language) const = 0;
};

// The Earth's mean radius in kilometres (IUGG).
inline constexpr double earthMeanRadiusKilometres = 6371.0088;

// The great-circle distance between two positions, in kilometres (haversine
// formula; 0 to half the Earth's circumference, about 20015 km).
double greatCircleKilometres(double latitude1, double longitude1, double latitude2, double longitude2);
