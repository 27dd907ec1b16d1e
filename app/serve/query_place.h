// app/serve/query_place.h: the place a request's query names.
//
//   place=Duluth, MN         a town of the gazetteer (app/places/town_match.h)
//   lat=46.78&lon=-92.1      a position (the forms of app/places/place.h), with
//     &timezone=America/Chicago  its zone, or without it the zone of the
//                                nearest town within 150 km
//   state=MN                 a state by its postal code
//   preset                   the preset place, Indianapolis (no value)
//   name=...                 beside place= or lat=/lon=: the tables' name
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/run_place.h"
#include "app/serve/query_fields.h"

class ServePlaces;

// A town query that names no town or several: the refusal's lines as a
// QueryRefusal says them, and the candidates apart, as the page links them.
struct TownQueryRefusal : QueryRefusal {
    TownQueryRefusal(std::string lines, std::string firstLine, std::vector<std::string> candidateLines,
                     std::size_t count)
        : QueryRefusal(std::move(lines)),
          reason(std::move(firstLine)),
          candidates(std::move(candidateLines)),
          candidateCount(count) {}
    std::string reason;                   // the one line, without the candidates
    std::vector<std::string> candidates;  // townLine of each listed candidate (at most 20); a query the town matcher takes
    std::size_t candidateCount = 0;       // the candidates in all, listed or not
};

// The parameters that name a place, in the order a link writes them.
inline constexpr std::array<std::string_view, 7> placeParameters = {"place",    "lat",   "lon",   "timezone",
                                                                    "name",     "state", "preset"};

// The place `fields` name, or none when they name none. Throws QueryRefusal
// for a place that cannot be had: two places, a position without its other
// half, a value the place readers refuse, a town unknown or ambiguous (the
// refusal's line, then the candidates, one a line: TownQueryRefusal), a state not in the
// states file, a position with no zone given and no town near.
std::optional<RunPlace> queryPlace(const QueryFields& fields, const ServePlaces& places);
