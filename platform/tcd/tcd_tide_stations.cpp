#include "platform/tcd/tcd_tide_stations.h"

#include <tcd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* machineTideFolder = "/usr/share/xtide";

std::string zoneOf(const char* tzfile) {
    std::string zone = tzfile != nullptr ? tzfile : "";
    if (!zone.empty() && zone[0] == ':') zone.erase(0, 1);
    if (zone == "Unknown") zone.clear();
    return zone;
}

// Current stations give knots (or knots squared) rather than a height.
bool isCurrentStation(const TIDE_RECORD& record) {
    const std::string units = get_level_units(record.level_units);
    return units.rfind("knots", 0) == 0;
}

TideStationSummary summaryOf(const TIDE_RECORD& record) {
    TideStationSummary summary;
    summary.id = record.header.record_number;
    summary.name = latin1ToUtf8(record.header.name);
    summary.latitude = record.header.latitude;
    summary.longitude = record.header.longitude;
    summary.zoneName = zoneOf(get_tzfile(record.header.tzfile));
    summary.reference = record.header.record_type == REFERENCE_STATION;
    return summary;
}

// An offset of time "hours * 100 + minutes", signed, in minutes.
int minutesOf(NV_INT32 hoursAndMinutes) {
    const int sign = hoursAndMinutes < 0 ? -1 : 1;
    const int magnitude = std::abs(hoursAndMinutes);
    return sign * (magnitude / 100 * 60 + magnitude % 100);
}

// A factor of 0 is the database's "none".
double factorOf(float factor) { return factor == 0.0F ? 1.0 : factor; }

TideHarmonics harmonicsOf(const TIDE_RECORD& record, const DB_HEADER_PUBLIC& header) {
    TideHarmonics harmonics;
    harmonics.datumOffset = record.datum_offset;
    harmonics.firstYear = header.start_year;
    harmonics.lastYear = header.start_year + static_cast<int>(header.number_of_years) - 1;
    // Epochs referred to a zone's meridian ("hours * 100 + minutes" ahead of
    // Greenwich) are moved to Greenwich.
    const double meridianHours = minutesOf(record.zone_offset) / 60.0;
    for (NV_U_INT32 k = 0; k < header.constituents; ++k) {
        if (record.amplitude[k] == 0.0F) continue;
        const auto number = static_cast<NV_INT32>(k);
        TideConstituent constituent;
        constituent.name = get_constituent(number);
        constituent.speedDegreesPerHour = get_speed(number);
        constituent.amplitude = record.amplitude[k];
        constituent.epochDegrees =
            std::fmod(record.epoch[k] - constituent.speedDegreesPerHour * meridianHours + 360.0 * 100, 360.0);
        const NV_FLOAT32* equilibrium = get_equilibriums(number);
        constituent.equilibriumDegrees.assign(equilibrium, equilibrium + header.number_of_years);
        const NV_FLOAT32* factors = get_node_factors(number);
        constituent.nodeFactors.assign(factors, factors + header.number_of_years);
        harmonics.constituents.push_back(std::move(constituent));
    }
    return harmonics;
}

}  // namespace

std::string machineTideDatabasePath() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(machineTideFolder, error))
        if (entry.path().extension() == ".tcd") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files.empty() ? std::string() : files.front();
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

TcdTideStations::TcdTideStations(const std::string& path) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    if (path.empty() || !open_tide_db(name.data()))
        throw std::runtime_error("cannot open the tide stations' database " + (path.empty() ? "(none found)" : path));
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    auto record = std::make_unique<TIDE_RECORD>();
    indexOfRecord_.assign(header.number_of_records, -1);
    for (NV_U_INT32 k = 0; k < header.number_of_records; ++k) {
        if (read_tide_record(static_cast<NV_INT32>(k), record.get()) < 0 || isCurrentStation(*record)) continue;
        indexOfRecord_[k] = static_cast<int>(stations_.size());
        stations_.push_back(summaryOf(*record));
    }
}

TcdTideStations::~TcdTideStations() { close_tide_db(); }

const std::vector<TideStationSummary>& TcdTideStations::stations() const { return stations_; }

std::optional<TideStation> TcdTideStations::station(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= indexOfRecord_.size() || indexOfRecord_[id] < 0) return std::nullopt;
    const std::lock_guard<std::mutex> lock(library_);
    auto record = std::make_unique<TIDE_RECORD>();
    if (read_tide_record(id, record.get()) < 0) return std::nullopt;
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    TideStation station;
    station.summary = stations_[indexOfRecord_[id]];
    station.unit = std::string(get_level_units(record->level_units)) == "meters" ? TideUnit::Metres : TideUnit::Feet;
    const std::string datum = get_datum(record->datum);
    if (datum != "Unknown") station.datum = latin1ToUtf8(datum);
    if (record->header.record_type == REFERENCE_STATION) {
        station.harmonics = harmonicsOf(*record, header);
    } else {
        station.referenceId = record->header.reference_station;
        station.offsets = {minutesOf(record->max_time_add), factorOf(record->max_level_multiply),
                           record->max_level_add,           minutesOf(record->min_time_add),
                           factorOf(record->min_level_multiply), record->min_level_add};
    }
    return station;
}
