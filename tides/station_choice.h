// tides/station_choice.h: the tide station a position takes its tides from.
//
// Positions are decimal degrees, north and east positive; distances are
// great-circle kilometres (platform/gazetteer.h).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/tide_stations.h"

// How far a position may be from its nearest station, unless the settings
// file says otherwise.
inline constexpr double defaultTideStationKilometres = 50.0;

struct NearestTideStation {
    const TideStationSummary* station = nullptr;  // into the list given
    double kilometres = 0;
};

// The station of `stations` nearest to the position; none for an empty list.
std::optional<NearestTideStation> nearestTideStation(const std::vector<TideStationSummary>& stations, double latitude,
                                                     double longitude);

// The stations whose names hold every word of `query` (any case, ASCII
// letters folded), in the list's order; every station for a blank query.
std::vector<const TideStationSummary*> tideStationsNamed(const std::vector<TideStationSummary>& stations,
                                                         std::string_view query);
