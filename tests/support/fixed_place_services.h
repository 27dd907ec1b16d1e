// tests/support/fixed_place_services.h: the place services of a few towns,
// the plain transliteration and a few state records given by the test, for
// tests that must not depend on the machine's gazetteer, ICU or data files.
#pragma once

#include <optional>
#include <vector>

#include "app/places/place_services.h"
#include "app/places/town_index.h"
#include "platform/device_error.h"
#include "tests/support/fixed_gazetteer.h"
#include "tests/support/plain_transliteration.h"

class FixedPlaceServices final : public PlaceServices {
public:
    // The index of the gazetteer's towns as they are now.
    const TownIndex& towns() const override {
        if (!index_ || indexed_ != gazetteer.list) {
            index_ = TownIndex::held(TownIndex::build(gazetteer, letters));
            indexed_ = gazetteer.list;
        }
        return *index_;
    }
    const Transliteration& latin() const override { return letters; }
    std::span<const StateRecord> states() const override {
        if (statesFailure) throw *statesFailure;
        return records;
    }
    // The gazetteer's translation of the town into `language`, if any.
    std::string townNameIn(const Town& town, std::string_view language) const override {
        return gazetteer.nameIn(town, language);
    }

    FixedGazetteer gazetteer;
    PlainTransliteration letters;
    std::vector<StateRecord> records;
    // Thrown by states() when set: a states file that cannot be read.
    std::optional<DeviceError> statesFailure;

private:
    mutable std::optional<TownIndex> index_;
    mutable std::vector<Town> indexed_;
};

// A town of the gazetteer, its country the United States unless given.
inline Town fixedTown(const char* name, const char* state, const char* zone, double latitude, double longitude,
                      std::uint32_t population, const char* country = "United States of America",
                      const char* countryCode = "US") {
    return Town{name, state, country, countryCode, zone, latitude, longitude, population, ""};
}
