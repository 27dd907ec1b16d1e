// astro/sky/day_glance.h: the day at a glance: twilight and the moon of a local
// day, from the sky engine, worked out beside the day's results.
//
// New data beside the tables' own: the states, the preset place and own
// places alike are worked out with the sky engine's standard definitions
// (sky_events.h, principal_moon_phases.h) over the local day of the place's
// clock (local_day_window.h). Times are clock readings rounded to the
// nearest minute: minutes after the local midnight that starts the day with
// the clock's offset, an own place's at the instant, a state's or the preset
// place's the day's (DayResult::utcOffsetMinutes); up to 1499 minutes on a
// day of 25 hours.
#pragma once

#include <optional>

#include "astro/sky/principal_moon_phases.h"
#include "astro/sky/sky_events.h"
#include "session/day_result.h"

class LocalDay;
struct SessionState;

// What a run wants worked out besides the day's results.
struct GlanceParts {
    bool twilight = false;  // civil and nautical dawn and dusk
    bool moon = false;      // the moon's lit fraction, distance and principal phase
};

// Dawn and dusk of one depth of twilight.
struct TwilightTimes {
    std::optional<ClockMinute> dawn;  // the sun's centre rising through the depth: the first of the day
    std::optional<ClockMinute> dusk;  // setting through it: the last of the day
    // Crosses exactly when there is a dawn or a dusk; else whether the sun
    // stays above the depth all day (a white night) or below it.
    sky::TwilightState state = sky::TwilightState::Crosses;
};

// A principal phase of the moon within the day.
struct PhaseMoment {
    sky::PrincipalPhase phase = sky::PrincipalPhase::NewMoon;
    ClockMinute time;
};

// The moon of the day, seen from the Earth's centre.
struct MoonOfDay {
    double elongationDegrees = 0;  // at local noon, 0 <= x < 360: waxing below 180
    double litFraction = 0;        // at local noon, 0 (new) .. 1 (full)
    double distanceKm = 0;         // at local noon, about 356,400 .. 406,700
    std::optional<PhaseMoment> phase;  // the principal phase inside the day (one at most)
};

struct DayGlance {
    std::optional<TwilightTimes> civil;     // the sun's centre 6 degrees down (GlanceParts::twilight)
    std::optional<TwilightTimes> nautical;  // 12 degrees down (likewise)
    std::optional<MoonOfDay> moon;          // with GlanceParts::moon
};

// Works out the glance of day after day, each once its day results are
// computed. The moon is sampled at each day's local noon, a day ahead, and a
// principal phase is looked for between two noons where the elongation
// passes a quarter turn; consecutive days share the samples, and every
// search reads the thread's ephemeris (sky_ephemeris.h).
class GlanceSteps {
public:
    explicit GlanceSteps(GlanceParts parts) : parts_(parts) {}

    // The glance of `day`, a day result of the session's place.
    DayGlance dayOf(const SessionState& session, const DayResult& day);

private:
    // The moon at an instant.
    struct MoonSample {
        sky::Instant at;
        sky::MoonPhaseState state;
    };
    // The principal phase found between two samples, if any.
    struct PhaseBetween {
        sky::Instant from;
        std::optional<sky::PhaseEvent> phase;
    };

    MoonOfDay moonOf(const LocalDay& day);
    MoonSample sampleAt(sky::Instant at);
    // The sample at `at`: the one kept from the day before when it is that
    // instant, else a new one.
    MoonSample sampleKeptOr(const std::optional<MoonSample>& kept, sky::Instant at, double withinDays);
    // The principal phase between two samples, found once.
    std::optional<sky::PhaseEvent> phaseBetween(const MoonSample& from, const MoonSample& to);

    GlanceParts parts_;
    std::optional<MoonSample> today_, tomorrow_;  // the noons of the day before's day and its next
    std::optional<PhaseBetween> between_;
};
