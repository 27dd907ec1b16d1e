// app/settings_file.h: the user's settings file, read once at start-up.
//
//   [place]                       a place of the user's own for menu choice 2
//   name = "Minneapolis"
//   latitude = 44.98              decimal degrees, north positive, or "44.98N"
//   longitude = -93.27            east positive, or "93.27W"
//   timezone = "America/Chicago"  a time-zone database zone, or else:
//   utc_offset = -6               hours, with daylight_saving = "us" | "none" (default none)
//
//   [states]
//   position = "zone"             or "geographic": the state's own centre
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/place.h"

class TimeZoneDatabase;

struct Settings {
    std::optional<Place> place;
    StatePosition statePosition = StatePosition::ZoneCentre;
};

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
// when the file is not there and was not named. Throws SettingsError, at
// once and unread, for a named pipe, a device or a folder in its place ("not
// a regular file") and for a file of more than 1 MiB ("larger than 1 MiB").
Settings readSettingsFile(const SettingsLocation& location, const TimeZoneDatabase& zones);

// The settings in `text`, read from the file `fileName`. Throws SettingsError.
Settings parseSettings(std::string_view text, const std::string& fileName, const TimeZoneDatabase& zones);
