#include "report/json_place.h"

#include <cmath>
#include <string>

#include "report/export_fields.h"

namespace {

// A position's degrees to four decimals, about 11 m.
double fourDecimals(double degrees) { return std::round(degrees * 10000) / 10000; }

}  // namespace

nlohmann::ordered_json placeObject(const ExportPlace& place) {
    using Json = nlohmann::ordered_json;
    Json object;
    object["name"] = place.name;
    object["latitude"] = fourDecimals(place.latitude);
    object["longitude"] = fourDecimals(place.longitude);
    const bool zone = !place.zoneName.empty();
    object["time_zone"] = zone ? Json(place.zoneName) : Json(nullptr);
    std::string offset;
    appendUtcOffset(offset, place.standardOffsetMinutes);
    object["utc_offset"] = zone ? Json(nullptr) : Json(offset);
    object["daylight_saving"] = zone ? Json(nullptr) : Json(place.usDaylightSaving ? "us" : "none");
    object["sun"] = place.sunMethod;
    return object;
}

