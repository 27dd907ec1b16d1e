// app/settings_file.h: the user's settings file, read once at start-up.
//
//   [place]                       a place of the user's own for menu choice 2
//   city = "Duluth, MN"           a town of the gazetteer (app/places/town_match.h), or:
//   name = "Minneapolis"          UTF-8, at most 30 characters
//   latitude = 44.98              decimal degrees, north positive, or "44.98N"
//   longitude = -93.27            east positive, or "93.27W"
//   timezone = "America/Chicago"  a time-zone database zone, or else:
//   utc_offset = -6               hours, with daylight_saving = "us" | "none" (default none)
//
// With `city` the other keys of [place] may be left out, and each one given
// takes the place of the town's value. Without `city`, name, latitude and
// longitude are needed, and without a clock the zone of the nearest town
// within 150 km is taken (refused farther out).
//
//   [states]
//   position = "zone"             or "geographic": the state's own centre
//
//   [serve]
//   public_url = "https://fish.example/solunar"   where clients reach `serve`
//   cache_mb = 64                 the bound of `serve`'s answer cache, whole
//                                 megabytes 0 (none) to 65536
#pragma once

#include "platform/reader_clock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/places/place.h"
#include "tides/station_choice.h"

class PlaceServices;
class TimeZoneDatabase;

struct Settings {
    std::optional<Place> place;
    // How menu choice 2 names the place, code page 437: "Duluth, Minnesota"
    // for a town under its own name, else the place's printed name; empty
    // without a place.
    std::string placeMenuName;
    StatePosition statePosition = StatePosition::ZoneCentre;
    std::string publicUrl;  // [serve] public_url as written; empty when not given
    std::optional<int> serveCacheMegabytes;  // [serve] cache_mb, 0..mostServeCacheMegabytes
    // The top-level keys clock (12 or 24) and language ("de"); none and
    // empty when the file leaves them out.
    std::optional<ClockHours> clock;
    std::string language;
    // [tides] station_within_km: how far a place's tide station may be.
    double tideStationKilometres = defaultTideStationKilometres;
};

inline constexpr int mostServeCacheMegabytes = 65536;

// One line: "FILE:LINE: what is wrong" (or "FILE: ..." without a line).
struct SettingsError : MessageError {
    using MessageError::MessageError;
};

// Where the settings are looked for.
struct SettingsLocation {
    std::filesystem::path path;
    bool named = false;  // named by QUILLMOOR_CONFIG: then it must exist
};

// QUILLMOOR_CONFIG when set (a relative name from QUILLMOOR_START_DIRECTORY
// when that is set), else $XDG_CONFIG_HOME/quillmoor/quillmoor.toml,
// else ~/.config/quillmoor/quillmoor.toml; none without any of those
// variables. `environment` looks a variable up (null when unset or empty).
std::optional<SettingsLocation> settingsFileLocation(const std::function<const char*(const char*)>& environment);

// The settings of the file at `location`; no settings (today's program)
// when the file is not there and was not named. Zones are read from `zones`,
// towns and the letters of names from `places`. Throws SettingsError, at
// once and unread, for a named pipe, a device or a folder in its place ("not
// a regular file") and for a file of more than 1 MiB ("larger than 1 MiB").
Settings readSettingsFile(const SettingsLocation& location, const TimeZoneDatabase& zones,
                          const PlaceServices& places);

// The settings in `text`, read from the file `fileName`. Throws SettingsError.
Settings parseSettings(std::string_view text, const std::string& fileName, const TimeZoneDatabase& zones,
                       const PlaceServices& places);
