// tides/station_tides.h: a station's high and low waters over a span, from
// the database's records: a reference station's own harmonics, a
// subordinate station's reference moved by its offsets.
//
// Instants are seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tide_stations.h"
#include "tides/tide_turns.h"

struct StationTides {
    TideStation station;
    std::optional<TideStationSummary> reference;  // a subordinate station's
    TideUnit unit = TideUnit::Feet;                // of the heights
    std::string datum;                             // the station's, else its reference's; may be empty
    std::vector<TideTurn> turns;                   // in order
};

// Why a station's tides cannot be told: a record or its reference missing
// from the database, or a year beyond its arguments.
struct TideRefusal {
    std::string message;
};

// The turns of station `id` from `fromUtc` up to `toUtc`, heights in `unit`
// (the station's own when none). Throws TideRefusal.
StationTides stationTides(const TideStations& stations, int id, std::optional<TideUnit> unit, std::int64_t fromUtc,
                          std::int64_t toUtc);
