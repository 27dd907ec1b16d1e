#include "app/settings_file.h"

#include <cstdint>
#include <initializer_list>

#include <toml++/toml.h>

#include "platform/reader_language.h"

#include "app/places/joined_text.h"
#include "app/places/own_place.h"
#include "platform/data_folders.h"
#include "platform/device_error.h"
#include "platform/regular_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view settingsRelativePath = "quillmoor/quillmoor.toml";

// The largest settings file read (1 MiB): a few hundred bytes are usual, and
// a device in its place (/dev/zero) must not fill the memory.
constexpr std::size_t largestSettingsFile = 1 << 20;

// Reads one settings file; every refusal names its line.
class SettingsReader {
public:
    SettingsReader(const std::string& fileName, const TimeZoneDatabase& zones, const PlaceServices& places)
        : fileName_(fileName), zones_(zones), places_(places) {}

    Settings read(std::string_view text) {
        toml::table document;
        try {
            document = toml::parse(text, fileName_);
        } catch (const toml::parse_error& e) {
            fail(e.source().begin.line, shownMessage(e.description()));
        }
        Settings settings;
        for (auto&& [key, node] : document) {
            if (key.str() == "place" && node.is_table()) {
                readPlace(*node.as_table(), settings);
            } else if (key.str() == "states" && node.is_table()) {
                settings.statePosition = readStates(*node.as_table());
            } else if (key.str() == "serve" && node.is_table()) {
                settings.serveCacheMegabytes = readServe(*node.as_table());
                if (const toml::node* url = node.as_table()->get("public_url"))
                    settings.publicUrl = this->text(*url, "public_url");
            } else if (key.str() == "clock") {
                settings.clock = clockHours(node);
            } else if (key.str() == "language") {
                settings.language = language(node);
            } else if (key.str() == "tides" && node.is_table()) {
                settings.tideStationKilometres = readTides(*node.as_table());
            } else {
                fail(key.source().begin.line,
                     joined({"unknown setting \"", key.str(),
                             "\" (the file has the keys clock and language and the tables [place], [states], "
                             "[serve] and [tides])"}));
            }
        }
        return settings;
    }

private:
    [[noreturn]] void fail(toml::source_index line, const std::string& what) const {
        throw SettingsError{joined({fileName_, ":", std::to_string(line), ": ", what})};
    }

    static toml::source_index lineOf(const toml::node& node) { return node.source().begin.line; }

    // clock = 12 or clock = 24.
    ClockHours clockHours(const toml::node& node) const {
        const std::optional<std::int64_t> hours = node.value_exact<std::int64_t>();
        const std::optional<ClockHours> clock = hours ? clockHoursNamed(std::to_string(*hours)) : std::nullopt;
        if (!clock) fail(lineOf(node), "clock must be 12 or 24");
        return *clock;
    }

    // language = "de": a language of the program's.
    std::string language(const toml::node& node) const {
        std::string code = text(node, "language");
        for (const std::string& known : readerLanguages())
            if (code == known) return code;
        fail(lineOf(node), joined({"language \"", shownValue(code), "\": give one of ", languageList()}));
    }

    // Refuses every key of `table` not in `known`.
    void checkKeys(const toml::table& table, std::string_view tableName, std::initializer_list<std::string_view> known) const {
        for (auto&& [key, node] : table) {
            bool isKnown = false;
            for (const std::string_view k : known) isKnown = isKnown || key.str() == k;
            if (!isKnown)
                fail(key.source().begin.line,
                     joined({"unknown key \"", key.str(), "\" in [", tableName, "]"}));
        }
    }

    const toml::node& required(const toml::table& table, std::string_view tableName, std::string_view key) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) fail(lineOf(table), joined({"[", tableName, "] needs ", key}));
        return *node;
    }

    std::string text(const toml::node& node, std::string_view key) const {
        if (!node.is_string()) fail(lineOf(node), joined({key, " must be a text in quotes"}));
        return std::string(node.as_string()->get());
    }

    double number(const toml::node& node, std::string_view key) const {
        if (!node.is_number()) fail(lineOf(node), joined({key, " must be a number"}));
        return node.value<double>().value_or(0);
    }

    // A place value, its refusal given the node's line.
    template <class Read>
    auto checked(const toml::node& node, Read read) const {
        try {
            return read();
        } catch (const PlaceError& e) {
            fail(lineOf(node), e.message);
        }
    }

    // Degrees as a number or as a text with a hemisphere letter.
    double degrees(const toml::node& node, std::string_view key, double (*fromText)(std::string_view),
                   double (*fromNumber)(double)) const {
        if (node.is_string()) return checked(node, [&] { return fromText(node.as_string()->get()); });
        if (!node.is_number())
            fail(lineOf(node), joined({key, " must be a number of degrees or a text such as \"",
                                       key == "latitude" ? "44.98N" : "93.27W", "\""}));
        return checked(node, [&] { return fromNumber(node.value<double>().value_or(0)); });
    }

    // The [place] table: a town by `city`, or `latitude` and `longitude`
    // with a `name`; the town's values may be overridden, and a position
    // without a clock takes the zone of the nearest town.
    void readPlace(const toml::table& table, Settings& settings) const {
        checkKeys(table, "place",
                  {"name", "city", "latitude", "longitude", "timezone", "utc_offset", "daylight_saving"});
        const toml::node* city = table.get("city");
        // Without a town the name and the position are needed.
        const auto given = [&](std::string_view key) { return city ? table.get(key) : &required(table, "place", key); };
        OwnPlaceValues values;
        if (const toml::node* name = given("name"))
            values.name = checked(*name, [&] { return checkedPlaceName(text(*name, "name")); });
        if (city) values.town = town(*city);
        const toml::node* latitude = given("latitude");
        if (latitude) values.latitude = degrees(*latitude, "latitude", readLatitude, checkedLatitude);
        if (const toml::node* longitude = given("longitude"))
            values.longitude = degrees(*longitude, "longitude", readLongitude, checkedLongitude);

        const toml::node* zone = table.get("timezone");
        const toml::node* offset = table.get("utc_offset");
        const toml::node* daylight = table.get("daylight_saving");
        if (zone != nullptr && offset != nullptr) fail(lineOf(*offset), "give timezone or utc_offset, not both");
        if (daylight != nullptr && offset == nullptr)
            fail(lineOf(*daylight), zone != nullptr ? "daylight_saving goes with utc_offset; a timezone keeps its own"
                                                    : "daylight_saving goes with utc_offset");
        if (zone != nullptr) {
            values.clock = checked(*zone, [&] { return zoneClock(text(*zone, "timezone"), zones_); });
        } else if (offset != nullptr) {
            // Without daylight_saving the clock keeps none, as --utc-offset
            // without --dst does.
            const DaylightSavingRule rule =
                daylight == nullptr
                    ? DaylightSavingRule::None
                    : checked(*daylight, [&] { return readDaylightSavingRule(text(*daylight, "daylight_saving")); });
            values.clock = checked(*offset, [&] { return offsetClock(number(*offset, "utc_offset"), rule); });
        }
        try {
            OwnPlaceMade made = ownPlaceOf(values, places_, zones_);
            settings.place = std::move(made.place);
            settings.placeMenuName = std::move(made.menuName);
        } catch (const NoTownNearby& far) {
            fail(lineOf(latitude ? *latitude : static_cast<const toml::node&>(table)),
                 far.message + "; give timezone or utc_offset");
        } catch (const PlaceError& e) {
            fail(lineOf(city ? *city : static_cast<const toml::node&>(table)), e.message);
        }
    }

    // The town of `city`; a query that names none or several is refused with
    // the candidates.
    Town town(const toml::node& city) const {
        const std::string query = text(city, "city");
        try {
            return townNamed(query, places_);
        } catch (const TownRefusal& refusal) {
            fail(lineOf(city), refusal.lines());
        } catch (const DeviceError& error) {
            fail(lineOf(city), error.foldersSearched.empty()
                                   ? "the states file, whose postal codes a town may use, cannot be read"
                                   : missingDataFileMessage(error.name, error.foldersSearched));
        }
    }

    // How far a place's tide station may be, in kilometres: 1 to 1000.
    double readTides(const toml::table& table) const {
        checkKeys(table, "tides", {"station_within_km"});
        const toml::node* within = table.get("station_within_km");
        if (within == nullptr) return defaultTideStationKilometres;
        const double kilometres = number(*within, "station_within_km");
        if (!(kilometres >= 1 && kilometres <= 1000)) fail(lineOf(*within), "station_within_km must be 1 to 1000");
        return kilometres;
    }

    StatePosition readStates(const toml::table& table) const {
        checkKeys(table, "states", {"position"});
        const toml::node* position = table.get("position");
        if (position == nullptr) return StatePosition::ZoneCentre;
        const std::string value = text(*position, "position");
        if (value == "zone") return StatePosition::ZoneCentre;
        if (value == "geographic") return StatePosition::GeographicCentre;
        fail(lineOf(*position), joined({"position \"", value, "\" is neither \"zone\" nor \"geographic\""}));
    }

    std::optional<int> readServe(const toml::table& table) const {
        checkKeys(table, "serve", {"cache_mb", "public_url"});
        const toml::node* megabytes = table.get("cache_mb");
        if (megabytes == nullptr) return std::nullopt;
        const std::optional<std::int64_t> whole = megabytes->value_exact<std::int64_t>();
        if (!whole || *whole < 0 || *whole > mostServeCacheMegabytes)
            fail(lineOf(*megabytes),
                 joined({"cache_mb must be a whole number of megabytes from 0 to ", std::to_string(mostServeCacheMegabytes)}));
        return static_cast<int>(*whole);
    }

    std::string fileName_;
    const TimeZoneDatabase& zones_;
    const PlaceServices& places_;
};

}  // namespace

std::optional<SettingsLocation> settingsFileLocation(const std::function<const char*(const char*)>& environment) {
    if (const char* named = environment("QUILLMOOR_CONFIG")) {
        // A relative name is taken from where the user started the command
        // (the installed launcher starts the program in its data folder).
        const char* start = environment("QUILLMOOR_START_DIRECTORY");
        if (fs::path(named).is_relative() && start != nullptr) return SettingsLocation{fs::path(start) / named, true};
        return SettingsLocation{named, true};
    }
    if (const char* config = environment("XDG_CONFIG_HOME"))
        return SettingsLocation{fs::path(config) / settingsRelativePath, false};
    if (const char* home = environment("HOME"))
        return SettingsLocation{fs::path(home) / ".config" / settingsRelativePath, false};
    return std::nullopt;
}

Settings readSettingsFile(const SettingsLocation& location, const TimeZoneDatabase& zones,
                          const PlaceServices& places) {
    const std::string fileName = location.path.string();
    const RegularFileRead file = readRegularFile(fileName, largestSettingsFile);
    switch (file.outcome) {
    case RegularFileRead::Outcome::read:
        return parseSettings(file.bytes, fileName, zones, places);
    case RegularFileRead::Outcome::missing:
        if (!location.named) return {};
        break;
    case RegularFileRead::Outcome::notRegular:
        throw SettingsError{joined({fileName, ": not a regular file"})};
    case RegularFileRead::Outcome::tooLarge:
        throw SettingsError{joined({fileName, ": larger than 1 MiB"})};
    case RegularFileRead::Outcome::unreadable:
        break;
    }
    throw SettingsError{joined({fileName, ": cannot be read"})};
}

Settings parseSettings(std::string_view text, const std::string& fileName, const TimeZoneDatabase& zones,
                       const PlaceServices& places) {
    return SettingsReader(fileName, zones, places).read(text);
}
