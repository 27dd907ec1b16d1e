// app/serve/serve_places.h: the places a server's requests name, for many
// threads at once.
//
// Towns and positions become own places as the command line makes them
// (app/places/own_place.h), states come from the states file's records read when
// the server starts: no request reads a file. The towns' index is only read,
// so that lookups run side by side; the transliteration's library, which a
// name beyond ASCII needs, is asked by one thread at a time, for the moment
// of one text.
#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/places/own_place.h"
#include "app/places/place_services.h"
#include "app/places/state_position.h"
#include "app/places/state_record.h"
#include "app/places/town_match.h"
#include "platform/transliteration.h"

class TimeZoneDatabase;

class ServePlaces final : public PlaceServices {
public:
    // Reads the states file's records through `services` (DeviceError when
    // it cannot be read); `zones` must be safe for many threads (SharedTime).
    ServePlaces(const PlaceServices& services, StatePosition statePosition, const TimeZoneDatabase& zones);
    ServePlaces(const ServePlaces&) = delete;
    ServePlaces& operator=(const ServePlaces&) = delete;

    // The town matcher's answer for `query` (UTF-8).
    TownMatch town(std::string_view query) const;
    // The own place of `values` (app/places/own_place.h: ownPlaceOf); throws as it does.
    OwnPlaceMade ownPlace(const OwnPlaceValues& values) const;
    // The states file's record of a postal code (either letter case), or none.
    std::optional<StateRecord> state(std::string_view code) const;

    StatePosition statePosition() const { return statePosition_; }
    const TimeZoneDatabase& zones() const { return zones_; }

    // The place services as many threads may share them.
    const TownIndex& towns() const override;
    const Transliteration& latin() const override { return latin_; }
    std::span<const StateRecord> states() const override { return states_; }
    std::string townNameIn(const Town& town, std::string_view language) const override;

private:
    // A transliteration asked by one thread at a time.
    class LockedLatin final : public Transliteration {
    public:
        explicit LockedLatin(const Transliteration& latin) : latin_(latin) {}
        std::string latinAscii(std::string_view utf8) const override;

    private:
        const Transliteration& latin_;
        mutable std::mutex turn_;
    };

    const PlaceServices& services_;
    LockedLatin latin_;
    std::span<const StateRecord> states_;
    StatePosition statePosition_;
    const TimeZoneDatabase& zones_;
    TownMatcher matcher_;
};
