// astro/sky/sky_events.h: the day's events of the sun and the moon for an
// observer, each found as an instant of Universal Time.
//
// The caller gives a window [start, end) of Universal Time, usually one
// local calendar day of the observer's clock (23, 24 or 25 hours long);
// every crossing inside it is returned, none outside, so that consecutive
// windows give each event exactly once. A window may be up to 48 hours
// long; a longer one is searched in its first 48 hours.
//
// Definitions (the usual almanac ones, with the standard refraction of 34'
// at the horizon and none elsewhere):
// - sunrise and sunset: the sun's upper limb on the horizon, i.e. its centre
//   at -34' minus its semi-diameter (from its distance) of topocentric
//   altitude;
// - twilight: the sun's centre at a given altitude, -6 degrees for civil,
//   -12 for nautical, without refraction;
// - moonrise and moonset: the topocentric moon's upper limb on the horizon:
//   its centre at -34' minus its semi-diameter (from its distance);
// - the moon's upper and lower transits: the moon's centre on the meridian,
//   above and below the pole (the topocentric and geocentric moon cross it
//   together).
// Each time is the crossing of the window's tracks of the bodies to under
// a millisecond (crossing_search.h); their accuracy is that of the
// theories: up to 65 degrees within 0.3 s of PyEphem for the sun and 4 s
// for the moon over 1950-2099, more where a body grazes the level (a
// minute at most in the tests). Positions come from lunar_theory.h and solar_theory.h
// through the thread's ephemeris (sky_ephemeris.h), which neighbouring
// windows share.
#pragma once

#include <array>

#include "astro/sky/sky_time.h"
#include "astro/sky/topocentric.h"

namespace sky {

// The instants of one kind of event inside a window, in time order (none,
// one, two, rarely more).
class EventInstants {
public:
    // The most instants kept: more than a 48-hour window has of a kind (two,
    // or three or four with passages that graze the horizon).
    static constexpr int capacity = 6;

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Instant operator[](int i) const { return at_[i]; }
    const Instant* begin() const { return at_.data(); }
    const Instant* end() const { return at_.data() + count_; }

    // Appends an instant later than all before it (ignored when full).
    void add(Instant at) {
        if (count_ < capacity) at_[count_++] = at;
    }

private:
    std::array<Instant, capacity> at_{};
    int count_ = 0;
};

// The sun's state over a window: crossing the horizon, or above it (polar
// day) or below it (polar night) all the window, by its altitude.
enum class SunState { Normal, PolarDay, PolarNight };

// The moon's state over a window, by its altitude.
enum class MoonState { Crosses, UpAllWindow, DownAllWindow };

// Whether the sun's centre crosses a twilight altitude in a window, or stays
// above or below it throughout.
enum class TwilightState { Crosses, AboveAllWindow, BelowAllWindow };

// Sunrises and sunsets in a window.
struct SunRiseSet {
    EventInstants rises, sets;
    SunState state = SunState::Normal;  // Normal exactly when there is a rise or a set
};

// The sun's centre crossing a twilight altitude: upwards (dawn) and
// downwards (dusk).
struct Twilight {
    EventInstants dawns, dusks;
    TwilightState state = TwilightState::Crosses;  // Crosses exactly when there is a dawn or a dusk
};

// Moonrises, moonsets and transits in a window.
struct MoonRiseSet {
    EventInstants rises, sets;
    EventInstants upperTransits, lowerTransits;
    MoonState state = MoonState::Crosses;  // Crosses exactly when there is a rise or a set
};

// The sun's events of a day: sunrise and sunset, civil and nautical
// twilight.
struct SunDay {
    SunRiseSet sun;
    Twilight civil;     // centre at -6 degrees
    Twilight nautical;  // centre at -12 degrees
};

// Civil and nautical twilight of a day.
struct Twilights {
    Twilight civil;     // centre at -6 degrees
    Twilight nautical;  // centre at -12 degrees
};

// Everything of a day.
struct SkyDay {
    SunRiseSet sun;
    Twilight civil;     // centre at -6 degrees
    Twilight nautical;  // centre at -12 degrees
    MoonRiseSet moon;
};

// The sun's centre altitudes of civil and nautical twilight, degrees.
inline constexpr double civilTwilightDegrees = -6;
inline constexpr double nauticalTwilightDegrees = -12;
// The refraction at the horizon, degrees (34').
inline constexpr double horizonRefractionDegrees = 34.0 / 60;

// Sunrises and sunsets at the observer in the window.
SunRiseSet sunRiseSet(const Observer& observer, TimeWindow window);

// The sun's centre crossing `altitudeDegrees` (-90 .. 90, geometric) at the
// observer in the window.
Twilight sunCentreCrossings(const Observer& observer, TimeWindow window, double altitudeDegrees);

// Moonrises, moonsets and the moon's transits at the observer in the
// window. They are searched a day of Universal Time (from 0h) at a time,
// each day's tracks within 0.02" of the theories; the thread keeps its last
// days of a few observers, so that windows overlapping the same days (an
// own place's consecutive days and the hours around them) search them once.
MoonRiseSet moonRiseSet(const Observer& observer, TimeWindow window);

// Sunrise, sunset and civil and nautical twilight at the observer in the
// window, from one search of the sun (skyDay without the moon).
SunDay sunDay(const Observer& observer, TimeWindow window);

// Civil and nautical twilight at the observer in the window (sunDay without
// the sunrise and sunset). Sunrise and sunset, sunDay and twilight of one
// observer and window share one search of the sun: the thread keeps the
// last.
Twilights twilights(const Observer& observer, TimeWindow window);

// The sun's and the moon's events and civil and nautical twilight at the
// observer in the window, sharing the work the four have in common.
SkyDay skyDay(const Observer& observer, TimeWindow window);

// The sun's centre seen from the observer at an instant (topocentric,
// without refraction).
HorizontalPosition sunHorizontal(const Observer& observer, Instant at);

// The moon's centre seen from the observer at an instant (topocentric,
// without refraction).
HorizontalPosition moonHorizontal(const Observer& observer, Instant at);

// The moon's topocentric place at an instant: its apparent place with the
// parallax of the observer (up to a degree), and its distance from there.
EquatorialPosition moonTopocentric(const Observer& observer, Instant at);

}  // namespace sky
