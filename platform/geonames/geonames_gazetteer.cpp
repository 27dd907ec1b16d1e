#include "platform/geonames/geonames_gazetteer.h"

#include <geonames.h>
#include <gio/gio.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/geonames/geonames_stamp.h"
#include "platform/geonames/message_catalogue.h"

namespace {

// The table of towns the library is built with, one record a town:
// key, name, state code, state, country code, country, zone, people,
// latitude, longitude.
constexpr const char* townTablePath = "/com/lomiri/geonames/cities.compiled";
constexpr const char* townRecordType = "a(sssssssudd)";

constexpr const char* catalogueFile = "LC_MESSAGES/geonames.mo";

struct BytesFree {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct VariantFree {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

// A language code as a folder name may hold it: letters, digits, '_', '@', '-'.
bool plainLanguageCode(std::string_view language) {
    return !language.empty() && language.size() < 32 && std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
               c == '-';
    });
}

}  // namespace

GeonamesGazetteer::GeonamesGazetteer(std::filesystem::path locales) : locales_(std::move(locales)) {}

std::vector<Town> GeonamesGazetteer::towns() const {
    // Loading the library registers its table.
    const gint count = geonames_get_n_cities();
    GError* error = nullptr;
    const std::unique_ptr<GBytes, BytesFree> bytes(
        g_resources_lookup_data(townTablePath, G_RESOURCE_LOOKUP_FLAGS_NONE, &error));
    if (!bytes) {
        const std::string message = error ? error->message : "no table";
        if (error) g_error_free(error);
        throw std::runtime_error("libgeonames has no table of towns: " + message);
    }
    const std::unique_ptr<GVariant, VariantFree> table(
        g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE(townRecordType), bytes.get(), TRUE)));
    const gsize records = g_variant_n_children(table.get());
    if (records != static_cast<gsize>(count))
        throw std::runtime_error("libgeonames' table of towns holds " + std::to_string(records) + " towns, not " +
                                 std::to_string(count));
    std::vector<Town> towns(records);
    for (gsize k = 0; k < records; ++k) {
        const gchar *id = nullptr, *name = nullptr, *stateCode = nullptr, *state = nullptr, *countryCode = nullptr,
                    *country = nullptr, *zone = nullptr;
        guint32 population = 0;
        gdouble latitude = 0, longitude = 0;
        g_variant_get_child(table.get(), k, "(&s&s&s&s&s&s&sudd)", &id, &name, &stateCode, &state, &countryCode,
                            &country, &zone, &population, &latitude, &longitude);
        towns[k] = {name, state, country, countryCode, zone, latitude, longitude, population, id};
    }
    return towns;
}

std::vector<TownTranslation> GeonamesGazetteer::translations() const {
    std::unordered_map<std::string, std::uint32_t> townOfKey;
    const std::vector<Town> all = towns();
    for (std::uint32_t k = 0; k < all.size(); ++k) townOfKey.emplace(all[k].id, k);
    std::vector<std::filesystem::path> languages;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(locales_, failure))
        languages.push_back(entry.path());
    std::sort(languages.begin(), languages.end());
    std::vector<TownTranslation> names;
    for (const std::filesystem::path& folder : languages) {
        const auto messages = readMessageCatalogue(folder / catalogueFile);
        if (!messages) continue;
        const std::string language = folder.filename().string();
        for (const CatalogueMessage& message : *messages) {
            const auto town = townOfKey.find(message.original);
            if (town != townOfKey.end() && !message.translation.empty())
                names.push_back({town->second, language, message.translation});
        }
    }
    return names;
}

std::string GeonamesGazetteer::stamp() const { return geonamesStamp(); }

std::string GeonamesGazetteer::nameIn(const Town& town, std::string_view language) const {
    // A locale's name is the language, its region and its coding: the coding
    // ("de_DE.UTF-8") names no catalogue.
    language = language.substr(0, language.find('.'));
    if (town.id.empty() || !plainLanguageCode(language)) return {};
    std::vector<std::string> tried = {std::string(language)};
    if (const std::size_t cut = language.find_first_of("_@-"); cut != std::string_view::npos)
        tried.emplace_back(language.substr(0, cut));
    for (const std::string& code : tried) {
        const auto messages = readMessageCatalogue(locales_ / code / catalogueFile);
        if (!messages) continue;
        const auto found = std::lower_bound(messages->begin(), messages->end(), town.id,
                                            [](const CatalogueMessage& m, const std::string& key) { return m.original < key; });
        if (found != messages->end() && found->original == town.id) return found->translation;
        return {};
    }
    return {};
}
