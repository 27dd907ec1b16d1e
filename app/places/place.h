// app/places/place.h: a place of the user's own, as the settings file and the
// command line give it, and how it becomes the session's location.
//
// Every reader of a place value throws PlaceError with what is wrong, worded
// so that the caller can put where it came from in front of it ("FILE:LINE: "
// or the option's name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"
#include "app/places/state_position.h"
#include "platform/user_message.h"

class TimeZoneDatabase;
class Transliteration;

// How a place given by its UTC offset keeps daylight saving time.
enum class DaylightSavingRule {
    None,  // never
    Us,    // the United States' rule, as the states keep it
};

// The clock of a place: a time-zone database zone, or a fixed offset with a
// daylight-saving rule.
struct PlaceClock {
    std::string zoneName;  // "America/Chicago"; empty: utcOffsetHours and daylightSaving
    double utcOffsetHours = 0;  // standard time ahead of Greenwich
    DaylightSavingRule daylightSaving = DaylightSavingRule::None;
    // The database the zone's clock is read from, for the years of each run
    // (zoneClockPeriods); it outlives the place. Null without a zone.
    const TimeZoneDatabase* zones = nullptr;
};

// The years a zone's clock can be read for: every year the tables can show.
inline constexpr int firstClockYear = 1899;
inline constexpr int lastClockYear = 2100;

struct Place {
    // UTF-8 as given, at most 30 characters (checkedPlaceName): what the data
    // formats and the charts show.
    std::string name;
    double latitude = 0;   // decimal degrees, north positive
    double longitude = 0;  // decimal degrees, east positive
    PlaceClock clock;
    // The name as the screen and the printer show it: code page 437, its own
    // letters where it has them and transliterated where it has not, never a
    // control code (see nameThePlace).
    std::string printedName{};
};

// The clock's offset ahead of UTC in minutes, daylight saving included, at
// the instant `utcSeconds` (seconds since 1970-01-01 00:00 UTC), from its
// zone's periods; none for a clock without a zone.
std::optional<int> zoneOffsetMinutesAt(const PlaceClock& clock, std::int64_t utcSeconds);

struct PlaceError : MessageError {
    using MessageError::MessageError;
};

// The longest place name the tables print whole.
inline constexpr std::size_t longestPlaceName = 30;

// A latitude in decimal degrees from text as people write it (the forms of
// app/places/coordinates.h): "44.98", "-33.87", "44.98N", "33.87s", "44 58 N",
// "44°58.8'N", "44°58'48\"N"; within -90..90.
double readLatitude(std::string_view text);
// A longitude likewise: "-93.27", "93.27W", "151.21E", "93°16'W"; within
// -180..180.
double readLongitude(std::string_view text);
// Numbers already read: refused beyond the range or when not finite.
double checkedLatitude(double degrees);
double checkedLongitude(double degrees);

// A name as given, in any script: refused when it is not UTF-8, is empty or
// blank, is longer than 30 characters (UTF-8 characters, not bytes), holds
// a control character (codes 0 to 31, 127 to 159) or a control of writing
// direction (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069),
// or shows nothing (only blanks, zero widths, the byte-order mark and the
// like).
std::string checkedPlaceName(std::string_view utf8);

// Gives `place` the name `utf8` (checkedPlaceName) and its printed form:
// utf8ToPrintableCp437 of it (platform/cp437_text.h), by `latin` where code
// page 437 lacks a letter ("Tromsø" is printed "Tromso", "Zürich" keeps ü).
void nameThePlace(Place& place, std::string_view utf8, const Transliteration& latin);

// The first 30 characters of a UTF-8 name (a town's name may be longer).
std::string cutPlaceName(std::string_view utf8);

// The clock of a zone of the database; refused for a name it does not know.
// Nothing of the zone's clock is read yet: each run reads its own years.
PlaceClock zoneClock(const std::string& zoneName, const TimeZoneDatabase& zones);
// The zone's clock from 1 January of `firstYear` to the end of `lastYear`
// (held to firstClockYear..lastClockYear), a period from each change; empty
// for a clock without a zone.
std::vector<ClockPeriod> zoneClockPeriods(const PlaceClock& clock, int firstYear, int lastYear);
// A fixed offset of -12 to +14 hours in whole quarter hours, with a rule.
PlaceClock offsetClock(double utcOffsetHours, DaylightSavingRule daylightSaving);
// "us" or "none".
DaylightSavingRule readDaylightSavingRule(std::string_view text);

// Makes `place` the session's location: the printed name as the location's
// name and the name as given as the own place's, position, clock and the
// accuracy line's wording ("within 1 minute"). The own place's events are
// then found at their instants (astro/sky/own_place_day.h).
// The zone's clock is read for firstYear to lastYear, which must hold every
// day the run shows and the days on either side.
void applyPlace(const Place& place, SessionState& session, int firstYear = firstClockYear,
                int lastYear = lastClockYear);

// Back to the fixed formulas and the US clock rule: for a state and the preset place,
// whose location fields are set by their own steps.
void leaveOwnPlace(SessionState& session);
