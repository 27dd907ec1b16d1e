// astro/rise_transit.cpp: sunrise, sunset, moonrise and the moon's transits.
#include "astro/rise_transit.h"

#include <cmath>
#include <string>

#include "app/session.h"
#include "astro/angles.h"
#include "astro/clock_text.h"
#include "astro/ephemeris.h"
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

// The fixed texts of events that cannot be shown as a time.
const char* const sunNeverCrossesHorizon = "-----";
const char* const moonNeverCrossesHorizon = "......";
const char* const moonEventMissed = "------";
const char* const moonEventMissedAgain = "12:01a";

enum class MoonEvent { Rise, UpperTransit, LowerTransit };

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

// The text of one moon event of the day, from three fixed-point iterations on
// its Universal Time; `previous` is the same event's text of the previous
// computed day.
std::string moonEventText(MoonEvent event, const MoonDay& day, const std::string& previous) {
    float t = 0;
    float afterSecond = 0;
    for (int iteration = 1; iteration <= 3; ++iteration) {
        const MoonPosition moon = iteration == 1
                                      ? day.atLocalNoon
                                      : moonPosition(julianCenturies(day.dayNumber, t), event == MoonEvent::Rise);
        float hourAngle = 0;
        if (event == MoonEvent::Rise) {
            const float c = static_cast<float>((moonRisingAltitudeSine - moon.sinDeclination * day.sinPhi) /
                                               (day.cosPhi * std::cos(static_cast<double>(moon.declination))));
            // The moon stays above or below the horizon all day; no look-back.
            if (std::fabs(c) > 1) return moonNeverCrossesHorizon;
            hourAngle = -arccosine(c);
        } else if (event == MoonEvent::LowerTransit) {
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
        t = solarPerSiderealHour * tNext;
        if (iteration == 2) afterSecond = t;
    }
    // A jump between the last two iterations means they crossed midnight: the
    // event does not happen within this day.
    if (std::fabs(afterSecond - t) > midnightJumpHours)
        return previous == moonEventMissed ? moonEventMissedAgain : moonEventMissed;
    return formatClockWithSuffix(t - day.z + localTimeAllowance);
}

}  // namespace

SunEventHours sunEventHours(const SessionState& session) {
    const float phi = session.latitude * piSingle / 180;
    const double theta = siderealTimeAt0h(session.dayNumber, SiderealShift::Double);
    const SunPosition sun = sunPosition(julianCenturies(session.dayNumber, 0));
    const double alphaHours = (sun.rightAscension / twoPi - std::floor(sun.rightAscension / twoPi)) * 24;

    // Cosine of the hour angle at which the sun's centre is on the horizon.
    const float c = static_cast<float>(-std::tan(static_cast<double>(phi)) * std::tan(static_cast<double>(sun.declination)));
    if (std::fabs(c) > 1) return {};
    const float hourAngle = arccosine(c);
    const double halfDayHours = hourAngle * 24 / twoPi;

    // The sums are sidereal hours, left unreduced; the clock text adds the
    // sidereal day to a negative time.
    const float zone = session.timeZone - session.dstInEffect;
    SunEventHours hours;
    hours.crossesHorizon = true;
    hours.rise = ((alphaHours - sunriseAllowanceHours) + (session.longitude / 15 - halfDayHours - theta)) *
                     solarPerSiderealHour - zone;
    hours.set = ((alphaHours + sunsetAllowanceHours) + session.longitude / 15 + (halfDayHours - theta)) *
                    solarPerSiderealHour - zone;
    return hours;
}

void computeSunTimes(SessionState& session) {
    const SunEventHours hours = sunEventHours(session);
    if (!hours.crossesHorizon) {
        session.sunriseText.assign(sunNeverCrossesHorizon);
        session.sunsetText.assign(sunNeverCrossesHorizon);
        session.sunriseSuffix.assign(1, ' ');
        session.sunsetSuffix.assign(1, ' ');
        return;
    }
    writeClock(hours.rise, session.sunriseText);
    writeClock(hours.set, session.sunsetText);
    writeClockSuffix(hours.rise, session.sunriseSuffix);
    writeClockSuffix(hours.set, session.sunsetSuffix);
}

void computeMoonTimes(SessionState& session) {
    MoonDay day;
    day.dayNumber = session.dayNumber;
    day.z = session.timeZone - session.dstInEffect;
    // Unlike the sun, the moon reads the place's degrees and minutes as such.
    day.lambda = degreesMinutesToDegrees(session.longitude);
    const float phi = degreesMinutesToDegrees(session.latitude) * piSingle / 180;
    day.sinPhi = std::sin(static_cast<double>(phi));
    day.cosPhi = std::cos(static_cast<double>(phi));
    day.theta = siderealTimeAt0h(session.dayNumber, SiderealShift::Single);
    // The transits ignore the declination that moonrise needs; the right
    // ascension is the same either way.
    const float localNoon = day.lambda / 15 + 12;
    day.atLocalNoon = moonPosition(julianCenturies(day.dayNumber, localNoon), true);
    session.moonriseText = moonEventText(MoonEvent::Rise, day, session.moonriseText);
    session.moonUpText = moonEventText(MoonEvent::UpperTransit, day, session.moonUpText);
    session.moonDownText = moonEventText(MoonEvent::LowerTransit, day, session.moonDownText);
}
