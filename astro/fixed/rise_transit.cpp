// astro/fixed/rise_transit.cpp: sunrise, sunset, moonrise and the moon's transits.
#include "astro/fixed/rise_transit.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "session/session.h"
#include "astro/angles.h"
#include "astro/clock_text.h"
#include "astro/day_texts.h"
#include "astro/fixed/ephemeris.h"
#include "astro/fixed/fixed_formula_position.h"
#include "astro/run_tables.h"

namespace {

using runTables::piSingle;
using runTables::twoPi;

// Solar hours per sidereal hour, single: 0.99727 stands for 0.9972699880599976.
constexpr float solarPerSiderealHour = 0.99727f;
static_assert(static_cast<double>(solarPerSiderealHour) == 0.9972699880599976);

// Fixed allowances in place of a horizon correction: sunrise 2.6 minutes
// earlier, sunset 7.6 minutes later (single values used in double arithmetic).
constexpr float sunriseAllowanceHours = 0.043f;
constexpr float sunsetAllowanceHours = 0.126f;

// Sine of the altitude of the moon's centre at rising, single.
constexpr float moonRisingAltitudeSine = 0.00233f;

// Single constants of the moon's iteration: the margins that keep a candidate
// time within the local day, the jump that shows the iterations crossed
// midnight, and the amount added to the local time before it is shown.
constexpr float dayStartMargin = 0.03f;
constexpr float dayEndMargin = 24.03f;
constexpr float midnightJumpHours = 2.5f;
constexpr float localTimeAllowance = 0.008f;

// Radians to hours: a double 12 over the single pi.
constexpr double hoursPerRadian = 12.0 / static_cast<double>(piSingle);

// Moonset is the moonrise search on the other side of the meridian; the
// tables show no moonset, the day records do.
enum class MoonEvent { Rise, Set, UpperTransit, LowerTransit };

// Rise and set cross the horizon and need the moon's declination.
bool crossesHorizon(MoonEvent event) { return event == MoonEvent::Rise || event == MoonEvent::Set; }

// The terms of the place that every day there uses, worked out once per place.
struct PlaceTerms {
    float longitude = 0;   // the place as given, ddd.mm
    float latitude = 0;
    float lambda = 0;      // the moon's: longitude, decimal degrees west
    double sinPhi = 0;     // the moon's: sine of the latitude, taken as single radians
    double cosPhi = 0;     // its cosine
    double tanSunPhi = 0;  // the sun's: tangent of the latitude's ddd.mm read as degrees
};

bool samePlace(const PlaceTerms& terms, float longitude, float latitude) {
    return std::bit_cast<std::uint32_t>(terms.longitude) == std::bit_cast<std::uint32_t>(longitude) &&
           std::bit_cast<std::uint32_t>(terms.latitude) == std::bit_cast<std::uint32_t>(latitude);
}

// The terms of the session's place. Every day of a run is at the same place,
// so they are kept from the last call (one set per thread) and worked out
// anew only when the place's bits change.
const PlaceTerms& placeTermsOf(const SessionState& session) {
    thread_local PlaceTerms terms;
    thread_local bool known = false;
    const float longitude = fixedFormulaLongitude(session);
    const float latitude = fixedFormulaLatitude(session);
    if (known && samePlace(terms, longitude, latitude)) return terms;
    terms.longitude = longitude;
    terms.latitude = latitude;
    // Unlike the sun, the moon reads the place's degrees and minutes as such.
    terms.lambda = degreesMinutesToDegrees(longitude);
    const float moonPhi = degreesMinutesToDegrees(latitude) * piSingle / 180;
    terms.sinPhi = std::sin(static_cast<double>(moonPhi));
    terms.cosPhi = std::cos(static_cast<double>(moonPhi));
    const float sunPhi = latitude * piSingle / 180;
    terms.tanSunPhi = std::tan(static_cast<double>(sunPhi));
    known = true;
    return terms;
}

// What the three moon events of one day share.
struct MoonDay {
    float dayNumber = 0;
    float lambda = 0;           // longitude, decimal degrees west
    double sinPhi = 0;          // sine of the latitude, taken as single radians
    double cosPhi = 0;          // its cosine
    float z = 0;                // hours of clock time behind Greenwich
    double theta = 0;           // sidereal time at 0h UT, hours
    MoonPosition atLocalNoon;   // every event's first iteration starts at local noon
};

// The search for one moon event of the day: three fixed-point iterations on
// its Universal Time.
struct EventSearch {
    MoonEvent event = MoonEvent::Rise;
    float t = 0;
    float afterSecond = 0;
    bool neverCrosses = false;  // rise and set only: the moon stays above or below the horizon all day
};

// One iteration of a search, from the moon's position at the search's
// current time.
void iterate(EventSearch& search, const MoonPosition& moon, const MoonDay& day, int iteration) {
    float hourAngle = 0;
    if (crossesHorizon(search.event)) {
        const float c = static_cast<float>((moonRisingAltitudeSine - moon.sinDeclination * day.sinPhi) /
                                           (day.cosPhi * std::cos(static_cast<double>(moon.declination))));
        if (std::fabs(c) > 1) {
            search.neverCrosses = true;
            return;
        }
        hourAngle = search.event == MoonEvent::Rise ? -arccosine(c) : arccosine(c);
    } else if (search.event == MoonEvent::LowerTransit) {
        hourAngle = piSingle;
    }
    // The Greenwich sidereal time of the event, then its Universal Time
    // within the local calendar day.
    float tNext =
        static_cast<float>(hoursPerRadian * moon.rightAscension + day.lambda / 15 + hoursPerRadian * hourAngle);
    if (tNext < day.z) tNext = tNext + 24;
    tNext = static_cast<float>(tNext - day.theta);
    if (tNext < day.z + dayStartMargin) tNext = tNext + 24;
    if (tNext > day.z + dayEndMargin) tNext = tNext - 24;
    search.t = solarPerSiderealHour * tNext;
    if (iteration == 2) search.afterSecond = search.t;
}

// The most searches that run side by side.
constexpr std::size_t maximumSearches = 4;

// The searches of the day side by side: each iteration takes the moon's
// positions for all searches still going at once.
void runSearches(std::span<EventSearch> searches, const MoonDay& day) {
    for (EventSearch& search : searches) iterate(search, day.atLocalNoon, day, 1);
    for (int iteration = 2; iteration <= 3; ++iteration) {
        MoonPositionRequest requests[maximumSearches];
        EventSearch* going[maximumSearches];
        std::size_t count = 0;
        for (EventSearch& search : searches) {
            if (search.neverCrosses) continue;
            requests[count] = {julianCenturies(day.dayNumber, search.t), crossesHorizon(search.event)};
            going[count++] = &search;
        }
        MoonPosition moons[maximumSearches];
        moonPositions({requests, count}, {moons, count});
        for (std::size_t k = 0; k < count; ++k) iterate(*going[k], moons[k], day, iteration);
    }
}

// The event's local clock hours from its search; none when the moon never
// crosses the horizon or the event misses the day.
std::optional<float> eventHours(const EventSearch& search, const MoonDay& day) {
    // A jump between the last two iterations means they crossed midnight: the
    // event does not happen within this day.
    if (search.neverCrosses || std::fabs(search.afterSecond - search.t) > midnightJumpHours) return std::nullopt;
    return search.t - day.z + localTimeAllowance;
}

// The place, clock and sidereal time that the moon's events of `dayNumber`
// share, with the moon at local noon.
MoonDay moonDayOf(const SessionState& session, float dayNumber) {
    const PlaceTerms& place = placeTermsOf(session);
    MoonDay day;
    day.dayNumber = dayNumber;
    day.z = session.location.timeZone - session.day.dstInEffect;
    day.lambda = place.lambda;
    day.sinPhi = place.sinPhi;
    day.cosPhi = place.cosPhi;
    day.theta = siderealTimeAt0h(dayNumber, SiderealShift::Single);
    // The transits ignore the declination that moonrise needs; the right
    // ascension is the same either way.
    const float localNoon = day.lambda / 15 + 12;
    day.atLocalNoon = moonPosition(julianCenturies(day.dayNumber, localNoon), true);
    return day;
}

// The event's result from its search; `before` is the same event's result of
// the day computed before, which a missed event looks back at.
MoonEventResult eventResult(const EventSearch& search, const MoonDay& day, const MoonEventResult& before) {
    // No look-back when the moon never crosses the horizon.
    if (search.neverCrosses) return {MoonEventKind::NeverCrosses, 0};
    const std::optional<float> hours = eventHours(search, day);
    if (!hours) {
        if (before.kind == MoonEventKind::Missed) return {MoonEventKind::MissedAgain, missedAgainMinutes};
        return {MoonEventKind::Missed, 0};
    }
    // A time that cannot be shown (no number) is a miss of its own, without look-back.
    const std::optional<int> minutes = suffixedClockMinutes(*hours);
    if (!minutes) return {MoonEventKind::Missed, 0};
    return {MoonEventKind::At, *minutes};
}

}  // namespace

SunEventHours sunEventHours(const SessionState& session) {
    const double theta = siderealTimeAt0h(session.loop.dayNumber, SiderealShift::Double);
    const SunPosition sun = sunPosition(julianCenturies(session.loop.dayNumber, 0));
    const double alphaHours = (sun.rightAscension / twoPi - std::floor(sun.rightAscension / twoPi)) * 24;

    // Cosine of the hour angle at which the sun's centre is on the horizon.
    const PlaceTerms& place = placeTermsOf(session);
    const float c = static_cast<float>(-place.tanSunPhi * std::tan(static_cast<double>(sun.declination)));
    if (std::fabs(c) > 1) return {};
    const float hourAngle = arccosine(c);
    const double halfDayHours = hourAngle * 24 / twoPi;

    // The sums are sidereal hours, left unreduced; the clock text adds the
    // sidereal day to a negative time.
    const float zone = session.location.timeZone - session.day.dstInEffect;
    SunEventHours hours;
    hours.crossesHorizon = true;
    hours.rise = ((alphaHours - sunriseAllowanceHours) + (place.longitude / 15 - halfDayHours - theta)) *
                     solarPerSiderealHour - zone;
    hours.set = ((alphaHours + sunsetAllowanceHours) + place.longitude / 15 + (halfDayHours - theta)) *
                    solarPerSiderealHour - zone;
    return hours;
}

void computeSunTimes(SessionState& session) {
    DayResult& result = session.day.result;
    const SunEventHours hours = sunEventHours(session);
    if (!hours.crossesHorizon) {
        result.sunrise.reset();
        result.sunset.reset();
    } else {
        result.sunrise = plainClockMinutes(hours.rise);
        result.sunset = plainClockMinutes(hours.set);
    }
    writeSunTexts(session.day);
}

void computeMoonTimes(SessionState& session) {
    const MoonDay day = moonDayOf(session, session.loop.dayNumber);
    EventSearch searches[maximumSearches] = {
        {MoonEvent::Rise}, {MoonEvent::UpperTransit}, {MoonEvent::LowerTransit}, {MoonEvent::Set}};
    const bool withMoonset = session.options.withMoonset;
    runSearches(std::span(searches, withMoonset ? 4 : 3), day);
    DayResult& result = session.day.result;
    result.moonrise = eventResult(searches[0], day, result.moonrise);
    result.moonUpperTransit = eventResult(searches[1], day, result.moonUpperTransit);
    result.moonLowerTransit = eventResult(searches[2], day, result.moonLowerTransit);
    const std::optional<float> setHours = withMoonset ? eventHours(searches[3], day) : std::nullopt;
    result.moonset = setHours ? suffixedClockMinutes(*setHours) : std::nullopt;
    writeMoonTexts(session.day);
}
