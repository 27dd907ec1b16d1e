// tests/fuzz/fuzz_towns.h: the towns the fuzz targets that read places know:
// two of one name and rank of size, so that a query may be ambiguous, and
// one alone, with the postal codes of their states.
#pragma once

#include <string>

#include "tests/support/fixed_place_services.h"

// The towns, their clock the zone `zoneName`.
inline FixedPlaceServices fuzzTowns(const std::string& zoneName) {
    FixedPlaceServices places;
    places.gazetteer.list = {fixedTown("Twin", "Minnesota", zoneName.c_str(), 45, -93, 50000),
                          fixedTown("Twin", "Texas", zoneName.c_str(), 31, -97, 40000),
                          fixedTown("Lone", "Texas", zoneName.c_str(), 30, -98, 20000)};
    places.records = {StateRecord{"MN", "Minnesota"}, StateRecord{"TX", "Texas"}};
    return places;
}
