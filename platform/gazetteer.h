// platform/gazetteer.h: the towns of the world known by name, offline.
//
// Positions are decimal degrees, north and east positive; distances are
// great-circle kilometres on a sphere of the Earth's mean radius.
#pragma once

#include <cstdint>
#include <optional>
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

    bool operator==(const Town&) const = default;
};

class Gazetteer {
public:
    virtual ~Gazetteer() = default;
    // The towns with a name whose words begin with the words of `query`
    // ("Springfield" finds "West Springfield", "Zuri" finds "Zurich"), best
    // match first; empty for an empty query or when none matches.
    virtual std::vector<Town> search(std::string_view query) const = 0;
    // The town nearest to the position; none only for an empty gazetteer.
    virtual std::optional<Town> nearest(double latitude, double longitude) const = 0;
};

// The Earth's mean radius in kilometres (IUGG).
inline constexpr double earthMeanRadiusKilometres = 6371.0088;

// The great-circle distance between two positions, in kilometres (haversine
// formula; 0 to half the Earth's circumference, about 20015 km).
double greatCircleKilometres(double latitude1, double longitude1, double latitude2, double longitude2);
