// platform/geonames/geonames_gazetteer.h: the towns of libgeonames (GeoNames'
// towns of 15,000 people and more, built into the library) and their names
// in the library's own translations (its geonames.mo catalogues).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/gazetteer.h"

class GeonamesGazetteer final : public Gazetteer {
public:
    // `locales` holds the catalogues, one folder a language
    // (LANG/LC_MESSAGES/geonames.mo), as the library is installed.
    explicit GeonamesGazetteer(std::filesystem::path locales = "/usr/share/locale");

    // Every town of the library in its order, read from the table the
    // library is built with (names as written, untranslated). Throws
    // std::runtime_error when the library has no such table.
    std::vector<Town> towns() const override;
    // The names of the catalogues of every language, by the towns' keys.
    std::vector<TownTranslation> translations() const override;
    // geonamesStamp(): the library's file, its size and its time of change.
    std::string stamp() const override;
    // The name in the catalogue of `language` ("de", "pt_BR"; "de_DE" and
    // "de_DE.UTF-8" fall back to "de").
    std::string nameIn(const Town& town, std::string_view language) const override;

private:
    std::filesystem::path locales_;
};
