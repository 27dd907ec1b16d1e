// bench/bench_places.h: the machine's gazetteer (its index as the build made
// it into build/data), ICU's transliteration and the build's states file,
// for the benchmarks that look up towns.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/location.h"
#include "app/places/place_services.h"
#include "app/places/state_record.h"
#include "app/places/town_index.h"
#include "app/places/town_index_store.h"
#include "platform/geonames/geonames_gazetteer.h"
#include "platform/icu/icu_transliteration.h"
#include "platform/record_files.h"

#ifndef QUILLMOOR_DATA_DIR
#error "QUILLMOOR_DATA_DIR must name the build's data folder"
#endif

inline std::vector<StateRecord> shippedStates() {
    DirectoryRecordFiles files(std::filesystem::path(QUILLMOOR_DATA_DIR));
    const auto statesFile = files.open(std::string(statesFileName), stateRecordSize);
    return readStateRecords(*statesFile);
}

class BenchPlaces final : public PlaceServices {
public:
    const TownIndex& towns() const override { return index_; }
    const Transliteration& latin() const override { return latin_; }
    std::span<const StateRecord> states() const override { return states_; }
    std::string townNameIn(const Town& town, std::string_view language) const override {
        return gazetteer_.nameIn(town, language);
    }

private:
    GeonamesGazetteer gazetteer_;
    IcuTransliteration latin_;
    std::vector<StateRecord> states_ = shippedStates();
    TownIndex index_ = townIndexOf(gazetteer_.stamp(), [this]() -> const Gazetteer& { return gazetteer_; },
                                   [this]() -> const Transliteration& { return latin_; },
                                   {std::filesystem::path(QUILLMOOR_DATA_DIR) / townIndexFileName}, std::nullopt);
};
