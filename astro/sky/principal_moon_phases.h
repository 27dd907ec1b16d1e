// astro/sky/principal_moon_phases.h: the moon's principal phases as instants,
// the lit fraction of its disc and its distance.
//
// A principal phase is the instant at which the moon's apparent geocentric
// longitude exceeds the sun's by 0 (new moon), 90 (first quarter), 180
// (full moon) or 270 degrees (last quarter), found by root finding on that
// elongation from the theories of lunar_theory.h and solar_theory.h (read
// from the thread's ephemeris, sky_ephemeris.h, where a run's days share
// them): within 40 s of PyEphem's over 1950-2099 (25 s for 95 in 100; the moon's
// truncated series and the two Delta-T extrapolations make the rest). The
// lit fraction is Meeus's (Astronomical Algorithms, chapter 48) from the
// phase angle.
#pragma once

#include <vector>

#include "astro/sky/sky_time.h"

namespace sky {

// The four principal phases, in their order in the month.
enum class PrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };

// A principal phase and its instant.
struct PhaseEvent {
    PrincipalPhase phase = PrincipalPhase::NewMoon;
    Instant at;
};

// Every principal phase with window.start <= instant < window.end, in time
// order (one at most in a day, four or five in a month; any length).
std::vector<PhaseEvent> principalPhases(TimeWindow window);

// The same where the elongations at the window's start and end are known
// as moonPhaseState gives them there (degrees, 0 <= x < 360): the same
// phases to the bit, the ends not worked out again.
std::vector<PhaseEvent> principalPhases(TimeWindow window, double startElongation, double endElongation);

// The moon's apparent geocentric longitude less the sun's at an instant,
// degrees 0 <= x < 360: 0 at new moon, 90 at first quarter, 180 at full
// moon, 270 at last quarter (waxing below 180, waning above).
double moonElongationDegrees(Instant at);

// The lit fraction of the moon's disc seen from the Earth's centre at an
// instant, 0 (new) .. 1 (full).
double moonLitFraction(Instant at);

// The distance between the centres of the Earth and the moon at an instant,
// km: about 356,400 at the closest perigees, 406,700 at the furthest apogees.
double moonDistanceKm(Instant at);

// The moon's elongation, lit fraction and distance at one instant, as the
// three functions above give them.
struct MoonPhaseState {
    double elongationDegrees = 0;  // 0 <= x < 360
    double litFraction = 0;        // 0 .. 1
    double distanceKm = 0;
};

// The three at `at` from the thread's ephemeris (sky_ephemeris.h), which
// the instants of a run's days share.
MoonPhaseState moonPhaseState(Instant at);

}  // namespace sky
