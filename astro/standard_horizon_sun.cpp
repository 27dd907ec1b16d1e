#include "astro/standard_horizon_sun.h"

#include <cmath>
#include <numbers>

#include "session/session.h"
#include "astro/clock_text.h"
#include "astro/ephemeris.h"
#include "astro/day_texts.h"

namespace {

// All in double: unlike the fixed formulas, this computation has no single
// precision rounding to keep.
constexpr double radiansPerDegree = std::numbers::pi / 180;
constexpr double hoursPerRadian = 12 / std::numbers::pi;
// The sun's centre at rising and setting: 50' below the geometric horizon.
const double standardAltitudeSine = std::sin(-50.0 / 60 * radiansPerDegree);
// Sidereal hours per solar hour, and a sidereal day in solar hours.
constexpr double siderealPerSolarHour = 1.00273790935;
constexpr double siderealDayHours = 24 / siderealPerSolarHour;
// Iterations stop when the time moves less than this (about 0.04 s) ...
constexpr double settledHours = 1e-5;
// ... or after this many; the sun moves slowly, three or four settle it.
constexpr int mostIterations = 12;


struct SunDay {
    float dayNumber = 0;
    double sinPhi = 0, cosPhi = 0;
    double westHours = 0;   // longitude west of Greenwich, hours
    double zone = 0;        // clock hours behind Greenwich
    double theta = 0;       // Greenwich sidereal time at 0h UT, hours
};

// The event's Universal Time (hours after 0h of the day) nearest to
// `start`, iterated to a fixed point; none when the sun stays above or
// below the horizon at some step.
std::optional<double> iterateEvent(const SunDay& day, SunEvent event, double start) {
    double t = start;
    for (int i = 0; i < mostIterations; ++i) {
        const SunPosition sun = sunPosition(julianCenturies(day.dayNumber, t));
        const double delta = static_cast<double>(sun.declination);
        const double c = (standardAltitudeSine - day.sinPhi * std::sin(delta)) / (day.cosPhi * std::cos(delta));
        if (!(std::fabs(c) <= 1)) return std::nullopt;
        const double hourAngle = (event == SunEvent::Rise ? -1 : 1) * std::acos(c) * hoursPerRadian;
        const double alphaHours = sun.rightAscension * hoursPerRadian;
        // Greenwich sidereal time of the event, then the solar time of it
        // after 0h, taken within half a sidereal day of the last estimate.
        double next = (alphaHours + hourAngle + day.westHours - day.theta) / siderealPerSolarHour;
        next += siderealDayHours * std::round((t - next) / siderealDayHours);
        const bool settled = std::fabs(next - t) < settledHours;
        t = next;
        if (settled) break;
    }
    return t;
}

}  // namespace

std::optional<double> standardHorizonSunEvent(const SessionState& session, SunEvent event) {
    SunDay day;
    day.dayNumber = session.loop.dayNumber;
    const double phi = session.ownPlace->latitudeDegrees * radiansPerDegree;
    day.sinPhi = std::sin(phi);
    day.cosPhi = std::cos(phi);
    day.westHours = -session.ownPlace->longitudeDegrees / 15;
    day.zone = static_cast<double>(session.location.timeZone) - static_cast<double>(session.day.dstInEffect);
    day.theta = siderealTimeAt0h(session.loop.dayNumber, SiderealShift::Double);

    // First guesses: six in the morning and six in the evening by the clock.
    const double guess = day.zone + (event == SunEvent::Rise ? 6 : 18);
    std::optional<double> ut = iterateEvent(day, event, guess);
    if (!ut) return std::nullopt;
    // An event just across midnight belongs to the day before or after; the
    // day's own one, if it has one, lies a day away from it.
    double local = *ut - day.zone;
    if (local < 0 || local >= 24) {
        ut = iterateEvent(day, event, *ut + (local < 0 ? siderealDayHours : -siderealDayHours));
        if (!ut) return std::nullopt;
        local = *ut - day.zone;
        if (local < 0 || local >= 24) return std::nullopt;
    }
    return local;
}

void computeStandardHorizonSunTimes(SessionState& session) {
    const auto minuteOf = [](std::optional<double> hours) { return hours ? plainClockMinutes(*hours) : std::nullopt; };
    session.day.result.sunrise = minuteOf(standardHorizonSunEvent(session, SunEvent::Rise));
    session.day.result.sunset = minuteOf(standardHorizonSunEvent(session, SunEvent::Set));
    writeSunTexts(session.day);
}
