#include "astro/sky/principal_moon_phases.h"

#include <cmath>
#include <optional>

#include "astro/sky/apparent_place.h"
#include "astro/sky/crossing_search.h"
#include "astro/sky/sky_ephemeris.h"
#include "astro/sky/solar_theory.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// The elongation grows by 10 to 15.5 degrees a day; sampled a day apart it
// passes each multiple of 90 degrees once between two samples.
constexpr double sampleStepDays = 1;
// Its mean growth, degrees a day (360 in a synodic month).
constexpr double meanDegreesPerDay = 360 / 29.530589;

// The moon's and the sun's apparent ecliptic places at an instant, but
// for the nutation in longitude, which both have alike: their difference
// and the moon's latitude, all that the phases and the lit fraction take,
// are the apparent ones.
struct SunAndMoon {
    EclipticPosition sun, moon;
};

SunAndMoon sunAndMoonAt(Instant at, const SunNearTime& sun) {
    const double t = julianCenturiesTt(at);
    const TrueEquinox withoutNutation{};
    return SunAndMoon{apparentSunEcliptic(sun, t, withoutNutation), apparentMoonEcliptic(t, withoutNutation)};
}

SunAndMoon sunAndMoonAt(Instant at) { return sunAndMoonAt(at, SunNearTime(julianCenturiesTt(at))); }

// The same from the ephemeris, with the nutation in both longitudes.
SunAndMoon sunAndMoonFrom(SkyEphemeris& ephemeris, Instant at) {
    const EclipticTurn turn(ephemeris.equinox(at));
    return SunAndMoon{eclipticPosition(ephemeris.sun(at), turn), eclipticPosition(ephemeris.moon(at), turn)};
}

// The moon's longitude less the sun's, degrees 0 <= x < 360.
double elongationOf(double moonLongitude, double sunLongitude) {
    const double e = std::fmod(moonLongitude - sunLongitude, 360.0);
    return e < 0 ? e + 360 : e;
}

double elongationOf(const SunAndMoon& places) {
    return elongationOf(places.moon.longitudeDegrees, places.sun.longitudeDegrees);
}

// elongationOf(sunAndMoonFrom(ephemeris, at)) to the bit, from the two
// longitudes alone.
double elongationFrom(SkyEphemeris& ephemeris, Instant at) {
    const EclipticTurn turn(ephemeris.equinox(at));
    return elongationOf(eclipticLongitudeDegrees(ephemeris.moon(at), turn),
                        eclipticLongitudeDegrees(ephemeris.sun(at), turn));
}

// The lit fraction of the disc by the geocentric elongation psi and the
// phase angle i (Meeus 48.2, 48.3).
double litFractionOf(const SunAndMoon& places) {
    const double beta = places.moon.latitudeDegrees * radiansPerDegree;
    const double cosPsi =
        std::cos(beta) * std::cos((places.moon.longitudeDegrees - places.sun.longitudeDegrees) * radiansPerDegree);
    const double sinPsi = std::sqrt(std::max(0.0, 1 - cosPsi * cosPsi));
    const double r = places.sun.distanceKm, delta = places.moon.distanceKm;
    const double phaseAngle = std::atan2(r * sinPsi, delta - r * cosPsi);
    return (1 + std::cos(phaseAngle)) / 2;
}

}  // namespace

double moonElongationDegrees(Instant at) { return elongationOf(sunAndMoonAt(at)); }

namespace {

// principalPhases, the elongations at the window's ends taken where given
// (as the ephemeris gives them there) rather than read again.
std::vector<PhaseEvent> phasesIn(TimeWindow window, std::optional<double> startElongation,
                                 std::optional<double> endElongation) {
    std::vector<PhaseEvent> phases;
    const double length = daysBetween(window.start, window.end);
    if (!(length > 0)) return phases;
    // Step by step through the window, the places from the thread's
    // ephemeris; the elongation is made continuous from the start.
    SkyEphemeris& ephemeris = threadSkyEphemeris();
    double previousDay = 0, previousElongation = 0;
    // The next quarter turn to come, counted from 0 (the start's own
    // included): its elongation is 90 x that.
    long nextQuarter = 0;
    while (previousDay < length) {
        const double day = std::min(previousDay + sampleStepDays, length);
        // The elongation at `d` within half a turn of `near`.
        const auto within = [](double e, double near) { return e + 360 * std::round((near - e) / 360); };
        const auto continuous = [&](double d, double near) {
            return within(elongationFrom(ephemeris, addDays(window.start, d)), near);
        };
        if (previousDay == 0) {
            previousElongation =
                startElongation ? *startElongation : elongationFrom(ephemeris, window.start);
            nextQuarter = static_cast<long>(std::ceil(previousElongation / 90));
        }
        // The window's end is start + length to the bit (two Julian Days of
        // one binade differ exactly), where the end's elongation was given.
        const double near = previousElongation + meanDegreesPerDay * (day - previousDay);
        const double elongation =
            day == length && endElongation ? within(*endElongation, near) : continuous(day, near);
        for (; 90.0 * static_cast<double>(nextQuarter) <= elongation; ++nextQuarter) {
            const double target = 90.0 * static_cast<double>(nextQuarter);
            const auto f = [&](double d) { return continuous(d, target); };
            const double at = target == previousElongation
                                  ? previousDay
                                  : refineCrossing(f, target, previousDay, previousElongation - target, day,
                                                   elongation - target);
            if (at < 0 || at >= length) continue;
            phases.push_back(PhaseEvent{static_cast<PrincipalPhase>(nextQuarter % 4), addDays(window.start, at)});
        }
        previousDay = day;
        previousElongation = elongation;
    }
    return phases;
}

}  // namespace

std::vector<PhaseEvent> principalPhases(TimeWindow window) { return phasesIn(window, std::nullopt, std::nullopt); }

std::vector<PhaseEvent> principalPhases(TimeWindow window, double startElongation, double endElongation) {
    return phasesIn(window, startElongation, endElongation);
}

double moonLitFraction(Instant at) { return litFractionOf(sunAndMoonAt(at)); }

double moonDistanceKm(Instant at) { return moonGeocentric(julianCenturiesTt(at)).distanceKm; }

MoonPhaseState moonPhaseState(Instant at) {
    const SunAndMoon places = sunAndMoonFrom(threadSkyEphemeris(), at);
    return MoonPhaseState{elongationOf(places), litFractionOf(places), places.moon.distanceKm};
}

}  // namespace sky
