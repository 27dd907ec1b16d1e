// platform/geonames/geonames_gazetteer.h: the towns of libgeonames (GeoNames'
// towns of 15,000 people and more, built into the library).
#pragma once

#include <mutex>
#include <vector>

#include "platform/gazetteer.h"

class GeonamesGazetteer final : public Gazetteer {
public:
    // The library's own search: the query's words, accents folded as GLib
    // folds them, begin words of the name or of one of its other spellings
    // ("Tromso" finds "Tromsø"); the best match first. Throws
    // std::runtime_error when the library reports a failure.
    std::vector<Town> search(std::string_view query) const override;
    // By great-circle distance over every town; the first call reads their
    // positions once.
    std::optional<Town> nearest(double latitude, double longitude) const override;

private:
    struct Position {
        double latitude, longitude;
    };
    mutable std::once_flag positionsRead_;
    mutable std::vector<Position> positions_;  // of town k at index k
};
