#include "platform/geonames/geonames_gazetteer.h"

#include <geonames.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct CityFree {
    void operator()(GeonamesCity* city) const { geonames_city_free(city); }
};
using City = std::unique_ptr<GeonamesCity, CityFree>;

// A text of the library, which may be missing.
std::string text(const gchar* value) { return value ? value : ""; }

Town townAt(gint index) {
    const City city(geonames_get_city(index));
    if (!city) throw std::runtime_error("libgeonames has no town " + std::to_string(index));
    Town town;
    town.name = text(geonames_city_get_name(city.get()));
    town.state = text(geonames_city_get_state(city.get()));
    town.country = text(geonames_city_get_country(city.get()));
    town.countryCode = text(geonames_city_get_country_code(city.get()));
    town.zoneName = text(geonames_city_get_timezone(city.get()));
    town.latitude = geonames_city_get_latitude(city.get());
    town.longitude = geonames_city_get_longitude(city.get());
    town.population = geonames_city_get_population(city.get());
    return town;
}

}  // namespace

std::vector<Town> GeonamesGazetteer::search(std::string_view query) const {
    const std::string queryText(query);
    guint count = 0;
    GError* error = nullptr;
    gint* indices = geonames_query_cities_sync(queryText.c_str(), GEONAMES_QUERY_DEFAULT, &count, nullptr, &error);
    if (!indices) {
        const std::string message = error ? error->message : "no answer";
        if (error) g_error_free(error);
        throw std::runtime_error("libgeonames cannot search for \"" + queryText + "\": " + message);
    }
    const std::unique_ptr<gint, decltype(&g_free)> owned(indices, &g_free);
    std::vector<Town> towns;
    towns.reserve(count);
    for (guint k = 0; k < count; ++k) towns.push_back(townAt(indices[k]));
    return towns;
}

std::optional<Town> GeonamesGazetteer::nearest(double latitude, double longitude) const {
    std::call_once(positionsRead_, [this] {
        const gint count = geonames_get_n_cities();
        positions_.reserve(static_cast<std::size_t>(count));
        for (gint k = 0; k < count; ++k) {
            const City city(geonames_get_city(k));
            positions_.push_back({geonames_city_get_latitude(city.get()), geonames_city_get_longitude(city.get())});
        }
    });
    if (positions_.empty()) return std::nullopt;
    std::size_t best = 0;
    double bestKilometres = greatCircleKilometres(latitude, longitude, positions_[0].latitude, positions_[0].longitude);
    for (std::size_t k = 1; k < positions_.size(); ++k) {
        const double kilometres = greatCircleKilometres(latitude, longitude, positions_[k].latitude, positions_[k].longitude);
        if (kilometres < bestKilometres) best = k, bestKilometres = kilometres;
    }
    return townAt(static_cast<gint>(best));
}
