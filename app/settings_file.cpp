#include "app/settings_file.h"

#include <initializer_list>

#include <toml++/toml.h>

#include "app/joined_text.h"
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
    SettingsReader(const std::string& fileName, const TimeZoneDatabase& zones) : fileName_(fileName), zones_(zones) {}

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
                settings.place = readPlace(*node.as_table());
            } else if (key.str() == "states" && node.is_table()) {
                settings.statePosition = readStates(*node.as_table());
            } else {
                fail(key.source().begin.line,
                     joined({"unknown setting \"", key.str(), "\" (the file has the tables [place] and [states])"}));
            }
        }
        return settings;
    }

private:
    [[noreturn]] void fail(toml::source_index line, const std::string& what) const {
        throw SettingsError{joined({fileName_, ":", std::to_string(line), ": ", what})};
    }

    static toml::source_index lineOf(const toml::node& node) { return node.source().begin.line; }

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

    Place readPlace(const toml::table& table) const {
        checkKeys(table, "place", {"name", "latitude", "longitude", "timezone", "utc_offset", "daylight_saving"});
        Place place;
        const toml::node& name = required(table, "place", "name");
        place.name = checked(name, [&] { return checkedPlaceName(text(name, "name")); });
        place.latitude = degrees(required(table, "place", "latitude"), "latitude", readLatitude, checkedLatitude);
        place.longitude = degrees(required(table, "place", "longitude"), "longitude", readLongitude, checkedLongitude);

        const toml::node* zone = table.get("timezone");
        const toml::node* offset = table.get("utc_offset");
        const toml::node* daylight = table.get("daylight_saving");
        if (zone != nullptr && offset != nullptr) fail(lineOf(*offset), "give timezone or utc_offset, not both");
        if (zone != nullptr) {
            if (daylight != nullptr)
                fail(lineOf(*daylight), "daylight_saving goes with utc_offset; a timezone keeps its own");
            place.clock = checked(*zone, [&] { return zoneClock(text(*zone, "timezone"), zones_); });
        } else if (offset != nullptr) {
            // Without daylight_saving the clock keeps none, as --utc-offset
            // without --dst does.
            const DaylightSavingRule rule =
                daylight == nullptr
                    ? DaylightSavingRule::None
                    : checked(*daylight, [&] { return readDaylightSavingRule(text(*daylight, "daylight_saving")); });
            place.clock = checked(*offset, [&] { return offsetClock(number(*offset, "utc_offset"), rule); });
        } else {
            fail(lineOf(table), "[place] needs timezone or utc_offset");
        }
        return place;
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

    std::string fileName_;
    const TimeZoneDatabase& zones_;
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

Settings readSettingsFile(const SettingsLocation& location, const TimeZoneDatabase& zones) {
    const std::string fileName = location.path.string();
    const RegularFileRead file = readRegularFile(fileName, largestSettingsFile);
    switch (file.outcome) {
    case RegularFileRead::Outcome::read:
        return parseSettings(file.bytes, fileName, zones);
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

Settings parseSettings(std::string_view text, const std::string& fileName, const TimeZoneDatabase& zones) {
    return SettingsReader(fileName, zones).read(text);
}
