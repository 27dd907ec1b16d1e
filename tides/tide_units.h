// tides/tide_units.h: feet and metres, the units of tide heights.
#pragma once

#include <string_view>

#include "platform/tide_stations.h"

inline constexpr double metresPerFoot = 0.3048;

// What one unit of `from` is in `to`: 0.3048 from feet to metres.
double tideUnitFactor(TideUnit from, TideUnit to);

// The unit's short name, as outputs show it after a height: "ft" or "m".
std::string_view tideUnitSymbol(TideUnit unit);
