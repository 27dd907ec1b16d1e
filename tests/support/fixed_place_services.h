// tests/support/fixed_place_services.h: the place services of a few towns,
// the plain transliteration and a few state records given by the test, for
// tests that must not depend on the machine's gazetteer, ICU or data files.
#pragma once

#include <optional>
#include <vector>

#include "app/place_services.h"
#include "platform/device_error.h"
#include "tests/support/fixed_gazetteer.h"
#include "tests/support/plain_transliteration.h"

class FixedPlaceServices final : public PlaceServices {
public:
    const Gazetteer& gazetteer() const override { return towns; }
    const Transliteration& latin() const override { return letters; }
    std::span<const StateRecord> states() const override {
        if (statesFailure) throw *statesFailure;
        return records;
    }

    FixedGazetteer towns;
    PlainTransliteration letters;
    std::vector<StateRecord> records;
    // Thrown by states() when set: a states file that cannot be read.
    std::optional<DeviceError> statesFailure;
};

// A town of the gazetteer, its country the United States unless given.
inline Town fixedTown(const char* name, const char* state, const char* zone, double latitude, double longitude,
                      std::uint32_t population, const char* country = "United States of America",
                      const char* countryCode = "US") {
    return Town{name, state, country, countryCode, zone, latitude, longitude, population};
}
