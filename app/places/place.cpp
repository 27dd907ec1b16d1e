#include "app/places/place.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/places/ascii_text.h"
#include "platform/reader_clock.h"
#include "app/places/coordinates.h"
#include "app/places/joined_text.h"
#include "platform/cp437_text.h"
#include "platform/reader_language.h"
#include "platform/time_zones.h"
#include "platform/utf8.h"

namespace {

// Blanks, joiners and other characters that show nothing: the byte-order
// mark, zero widths, variation selectors, fillers.
bool invisibleCharacter(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0xAD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0;
}

// DayNumber of 1970-01-01, where the database counts its seconds from:
// 1980-01-01 is 102209 and the ten years before hold 3652 days.
constexpr double dayNumberOfUnixEpoch = 102209 - 3652;
constexpr double secondsPerDay = 86400;
constexpr double secondsPerHour = 3600;

constexpr double westmostOffset = -12;
constexpr double eastmostOffset = 14;
constexpr double quarterHour = 0.25;

// A number as the messages show it, locale-free.
std::string shown(double x) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << x;
    return out.str();
}

// A value past `limit` in as many digits as it takes to show it past the
// limit (90.00001, never "90").
std::string shownPast(double x, double limit) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    for (int digits = 6; digits <= 17; ++digits) {
        out.str("");
        out.precision(digits);
        out << x;
        if (std::fabs(std::stod(out.str())) > limit) break;
    }
    return out.str();
}

std::string quoted(std::string_view text) { return joined({"\"", shownValue(text), "\""}); }

// A coordinate in any of the forms people write (app/places/coordinates.h), the
// hemisphere letter giving the sign (positive for `positive`, negative for
// `negative`).
double readDegrees(std::string_view text, const char* what, char positive, char negative, const char* example) {
    const Coordinate coordinate = readCoordinate(text, positive, negative);
    if (coordinate.fault == CoordinateFault::SixtyOrMore)
        throw PlaceError{filledIn(translated("{1} {2} has minutes or seconds of 60 or more"), {translated(what), quoted(text)})};
    if (coordinate.fault != CoordinateFault::None)
        throw PlaceError{filledIn(translated("{1} {2} is not a number of degrees (such as {3})"),
                                  {translated(what), quoted(text), translated(example)})};
    return coordinate.degrees;
}

// The database's seconds on the DayNumber scale, with the fraction of the day.
double dayNumberOf(std::int64_t utcSeconds) {
    return dayNumberOfUnixEpoch + static_cast<double>(utcSeconds) / secondsPerDay;
}

}  // namespace

double checkedLatitude(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > 90)
        throw PlaceError{filledIn(translated("latitude {1} is beyond 90 degrees north or south"),
                                   {std::isfinite(degrees) ? shownPast(degrees, 90) : shown(degrees)})};
    return degrees;
}

double checkedLongitude(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > 180)
        throw PlaceError{filledIn(translated("longitude {1} is beyond 180 degrees east or west"),
                                   {std::isfinite(degrees) ? shownPast(degrees, 180) : shown(degrees)})};
    return degrees;
}

double readLatitude(std::string_view text) {
    return checkedLatitude(readDegrees(text, translatable("latitude"), 'N', 'S', translatable("44.98 or \"44.98N\"")));
}

double readLongitude(std::string_view text) {
    return checkedLongitude(readDegrees(text, translatable("longitude"), 'E', 'W', translatable("-93.27 or \"93.27W\"")));
}

std::string checkedPlaceName(std::string_view utf8) {
    std::size_t characters = 0;
    bool control = false;
    bool bidirectional = false;
    bool visible = false;
    for (std::size_t at = 0; at < utf8.size(); ++characters) {
        const std::optional<char32_t> c = nextUtf8Character(utf8, at);
        if (!c) throw PlaceError{translated("name is not UTF-8 text")};
        control = control || *c < 32 || (*c >= 127 && *c < 160);
        bidirectional = bidirectional || bidirectionalControl(*c);
        visible = visible || !invisibleCharacter(*c);
    }
    // A control code would reach the printer as what it is.
    if (control) throw PlaceError{filledIn(translated("name {1} holds a control character"), {quoted(utf8)})};
    // A change of writing direction would turn the text around it, a page's title included.
    if (bidirectional) throw PlaceError{filledIn(translated("name {1} holds a control of writing direction"), {quoted(utf8)})};
    if (trimmed(utf8).empty()) throw PlaceError{translated("name is empty")};
    if (!visible) throw PlaceError{filledIn(translated("name {1} has no visible character"), {quoted(utf8)})};
    if (characters > longestPlaceName)
        throw PlaceError{
            filledIn(translated("name {1} is longer than {2} characters"), {quoted(utf8), std::to_string(longestPlaceName)})};
    return std::string(utf8);
}

void nameThePlace(Place& place, std::string_view utf8, const Transliteration& latin) {
    place.name = checkedPlaceName(utf8);
    place.printedName = utf8ToPrintableCp437(place.name, latin);
}

std::string cutPlaceName(std::string_view utf8) {
    std::size_t at = 0;
    for (std::size_t characters = 0; at < utf8.size() && characters < longestPlaceName; ++characters)
        if (!nextUtf8Character(utf8, at)) ++at;  // a stray byte counts as one
    return std::string(utf8.substr(0, at));
}

std::optional<int> zoneOffsetMinutesAt(const PlaceClock& clock, std::int64_t utcSeconds) {
    // The clock of the instant's year and the one before it.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{utcSeconds}});
    const int year = static_cast<int>(std::chrono::year_month_day{days}.year());
    const std::vector<ClockPeriod> periods = zoneClockPeriods(clock, year - 1, year);
    if (periods.empty()) return std::nullopt;
    const double dayNumber = dayNumberOf(utcSeconds);
    const ClockPeriod* inForce = &periods.front();
    for (const ClockPeriod& period : periods)
        if (period.startDayNumber <= dayNumber) inForce = &period;
    return static_cast<int>(std::lround((inForce->daylightHours - inForce->hoursBehind) * 60.0));
}

PlaceClock zoneClock(const std::string& zoneName, const TimeZoneDatabase& zones) {
    if (zoneName.empty() || !zones.knows(zoneName)) {
        const std::string unreadable = zoneName.empty() ? std::string() : zones.unreadableZone(zoneName);
        throw PlaceError{unreadable.empty() ? filledIn(translated("unknown time zone {1}"), {::quoted(zoneName)}) : unreadable};
    }
    PlaceClock clock;
    clock.zoneName = zoneName;
    clock.zones = &zones;
    return clock;
}

std::vector<ClockPeriod> zoneClockPeriods(const PlaceClock& clock, int firstYear, int lastYear) {
    std::vector<ClockPeriod> periods;
    if (clock.zones == nullptr || clock.zoneName.empty()) return periods;
    const int first = std::clamp(firstYear, firstClockYear, lastClockYear);
    const int last = std::clamp(lastYear, first, lastClockYear);
    for (const ZoneClockStretch& stretch : clock.zones->clockStretches(clock.zoneName, first, last)) {
        ClockPeriod period;
        period.startDayNumber = dayNumberOf(stretch.startUtcSeconds);
        period.hoursBehind = static_cast<float>(-(stretch.utcOffsetSeconds - stretch.daylightSeconds) / secondsPerHour);
        period.daylightHours = static_cast<float>(stretch.daylightSeconds / secondsPerHour);
        periods.push_back(period);
    }
    return periods;
}

PlaceClock offsetClock(double utcOffsetHours, DaylightSavingRule daylightSaving) {
    if (!std::isfinite(utcOffsetHours) || utcOffsetHours < westmostOffset || utcOffsetHours > eastmostOffset)
        throw PlaceError{filledIn(translated("UTC offset {1} is outside -12 to +14 hours"), {shown(utcOffsetHours)})};
    if (std::fmod(utcOffsetHours, quarterHour) != 0)
        throw PlaceError{filledIn(translated("UTC offset {1} is not a whole number of quarter hours"), {shown(utcOffsetHours)})};
    PlaceClock clock;
    clock.utcOffsetHours = utcOffsetHours;
    clock.daylightSaving = daylightSaving;
    return clock;
}

DaylightSavingRule readDaylightSavingRule(std::string_view text) {
    if (text == "us") return DaylightSavingRule::Us;
    if (text == "none") return DaylightSavingRule::None;
    throw PlaceError{filledIn(translated("daylight saving {1} is neither \"us\" nor \"none\""), {quoted(text)})};
}

void applyPlace(const Place& place, SessionState& session, int firstYear, int lastYear) {
    session.location.placeName = place.printedName;
    // The position is the own place's alone; the fixed-formula fields are not used.
    session.location.longitude = 0;
    session.location.latitude = 0;
    // The own position is the place itself, as for the preset place.
    session.location.accuracyMinutes = 1;
    session.location.accuracyWording = 1;
    OwnPlace& own = session.ownPlace.emplace();
    own.name = place.name;
    own.latitudeDegrees = place.latitude;
    own.longitudeDegrees = place.longitude;
    own.zoneClock = zoneClockPeriods(place.clock, firstYear, lastYear);
    own.twentyFourHourTables = readerClock() == ClockHours::twentyFour;
    if (!place.clock.zoneName.empty()) {
        // A zone the database knew when the place was made and has lost since.
        if (own.zoneClock.empty())
            throw std::runtime_error(joined({"the time zone ", ::quoted(place.clock.zoneName), " can no longer be read"}));
        // The day loop's rule takes timeZone and dstInEffect from the zone's
        // clock each day; until then the latest standard time stands.
        session.location.timeZone = own.zoneClock.back().hoursBehind;
        session.location.dstObserved = 0;
    } else {
        session.location.timeZone = static_cast<float>(-place.clock.utcOffsetHours);
        session.location.dstObserved = place.clock.daylightSaving == DaylightSavingRule::Us ? 1 : 0;
    }
}

void leaveOwnPlace(SessionState& session) {
    session.ownPlace.reset();
}
