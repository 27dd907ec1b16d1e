// report/json_place.h: the place object of the JSON documents.
#pragma once

#include <nlohmann/json.hpp>

#include "report/data_exports.h"

// {"name", "latitude", "longitude" (decimal degrees to four decimals, north
// and east positive), "time_zone" (a zone of the time-zone database, or
// null), "utc_offset" ("-05:00", the standard offset, or null with a zone),
// "daylight_saving" ("us" or "none", or null with a zone), "sun" ("fixed
// formula" or "standard horizon": how sunrise and sunset are worked out)}.
nlohmann::ordered_json placeObject(const ExportPlace& place);
