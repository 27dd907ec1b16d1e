#include "astro/sky/sky_events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "astro/sky/body_track.h"
#include "astro/sky/crossing_search.h"
#include "astro/sky/sidereal_time.h"
#include "astro/sky/sky_ephemeris.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

constexpr double longestWindowDays = 2;
// Samples two hours apart: the altitude turns twice a day, so a step this
// short sees every turn, and a pair of crossings between two samples shows
// as a turn near the level (the reach below bounds how near).
constexpr double samplesPerDay = 12;
// The window's own tracks, short series through places of the ephemeris
// over the window and about an hour either side (the window cut into whole
// hours: an hour, or a little less), within 0.02" of the theories
// (body_track.h), so that each sample costs a few multiplications. The
// samples a step beyond the window extrapolate them by up to an hour, for
// the turns at its edges; a crossing inside the window is settled inside
// the tracks.
constexpr double trackMarginsPerDay = 24;
constexpr int moonNodes = 5;
constexpr int sunNodes = 3;
// Samples of a 48-hour window and a step either side, with room for the
// turning points.
constexpr int profileCapacity = 64;
// The samples of the longest window: its steps and a step either side.
constexpr int mostSamples = static_cast<int>(longestWindowDays * samplesPerDay) + 3;
using DayProfile = Profile<profileCapacity>;
// The Earth's turn relative to the sun, radians per day: the fastest a
// body's hour angle changes.
constexpr double hourAngleRadiansPerDay = 2 * std::numbers::pi * 1.0027379;

// The observer's frame, kept by the thread for its last observer: a run's
// days are of one place, and each day's windows would make it again.
const ObserverFrame& observerFrameOf(const Observer& place) {
    thread_local Observer last;
    thread_local std::optional<ObserverFrame> frame;
    if (!frame || last.latitudeDegrees != place.latitudeDegrees || last.longitudeDegrees != place.longitudeDegrees) {
        frame.emplace(place);
        last = place;
    }
    return *frame;
}

// The turn of the sidereal time in `days`, kept by the thread for its last
// length: a run's windows are mostly of one length (a day, or the day's
// piece of the moon's search), two hours a step.
Phasor siderealTurnOf(double days) {
    thread_local double last = -1;
    thread_local Phasor turn;
    if (days != last) {
        const double angle = siderealDegreesPerDay * radiansPerDegree * days;
        turn = Phasor{std::cos(angle), std::sin(angle)};
        last = days;
    }
    return turn;
}

// A window as days from its start, with what its searches share: the
// bodies' places come from the thread's ephemeris.
struct WindowFrame {
    SkyEphemeris& ephemeris;
    Instant start;
    double lengthDays = 0;
    int steps = 0;
    double stepDays = 0;
    double trackMarginDays = 0;
    TrueEquinox equinox;
    double localSiderealAtStart = 0;  // radians
    ObserverFrame observer;
    // The local sidereal time at the samples, turned on from one to the
    // next (a rounding error of 1e-16 a step).
    std::array<Phasor, mostSamples> samplesSidereal;
    // How far the sine of an altitude can pass its samples between two of
    // them: half of its largest second derivative (the diurnal turn,
    // cos(latitude) x rate^2, with room for the parallax and the body's own
    // motion) times (step / 2)^2, doubled for safety.
    double reach = 0;

    WindowFrame(const Observer& place, TimeWindow window)
        : ephemeris(threadSkyEphemeris()), start(window.start), observer(observerFrameOf(place)) {
        lengthDays = std::clamp(daysBetween(window.start, window.end), 0.0, longestWindowDays);
        steps = std::max(1, static_cast<int>(std::ceil(lengthDays * samplesPerDay)));
        // An empty window keeps a whole step, for the states at its start.
        stepDays = lengthDays > 0 ? lengthDays / steps : 1 / samplesPerDay;
        trackMarginDays = lengthDays > 0
                              ? lengthDays / std::max(1, static_cast<int>(std::ceil(lengthDays * trackMarginsPerDay)))
                              : 1 / trackMarginsPerDay;
        equinox = ephemeris.equinox(addDays(start, lengthDays / 2));
        localSiderealAtStart =
            (greenwichApparentSiderealDegrees(start, equinox) + place.longitudeDegrees) * radiansPerDegree;
        const double curvature = hourAngleRadiansPerDay * hourAngleRadiansPerDay *
                                 (1.05 * std::fabs(observer.cosLatitude()) + 0.05);
        reach = 2 * 0.5 * curvature * (stepDays / 2) * (stepDays / 2);
        const Phasor step = siderealTurnOf(stepDays);
        const double firstAngle = localSiderealAtStart + siderealDegreesPerDay * radiansPerDegree * sampleDay(0);
        samplesSidereal[0] = Phasor{std::cos(firstAngle), std::sin(firstAngle)};
        for (int i = 1; i < sampleCount(); ++i) samplesSidereal[i] = samplesSidereal[i - 1] * step;
    }

    // The local apparent sidereal time `day` days after the start (from a
    // step before the start to a step after the end): the nearest sample's
    // turned on by at most half a step.
    Phasor sidereal(double day) const {
        // The nearest sample's index (day / stepDays + 1 rounded; never
        // below -1 + 1.5 before the truncation).
        const int nearest = std::clamp(static_cast<int>(day / stepDays + 1.5), 0, sampleCount() - 1);
        const double turn = siderealDegreesPerDay * radiansPerDegree * (day - sampleDay(nearest));
        if (std::fabs(turn) > smallAngleLimitRadians) {
            const double angle = localSiderealAtStart + siderealDegreesPerDay * radiansPerDegree * day;
            return Phasor{std::cos(angle), std::sin(angle)};
        }
        return samplesSidereal[nearest] * smallAnglePhasor(turn);
    }

    // The sun's and the moon's tracks over the window and its margins.
    BodyTrack sunTrack() const {
        return BodyTrack(-trackMarginDays, lengthDays + trackMarginDays, sunNodes,
                         [this](double day) { return ephemeris.sun(addDays(start, day)); });
    }
    BodyTrack moonTrack() const {
        return BodyTrack(-trackMarginDays, lengthDays + trackMarginDays, moonNodes,
                         [this](double day) { return ephemeris.moon(addDays(start, day)); });
    }

    // The samples' days: a step before the start to a step after the end.
    double sampleDay(int i) const { return (i - 1) * stepDays; }
    int sampleCount() const { return steps + 3; }
};

double vectorLength(const EquatorialVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The sine of the sun's altitude over a window, sampled, for the crossings
// of several levels.
class SunSearch {
public:
    explicit SunSearch(const WindowFrame& w) : w_(w), track_(w.sunTrack()) {
        for (int i = 0; i < w.sampleCount(); ++i) {
            const double day = w.sampleDay(i);
            samples_.add(day, w_.observer.view(track_.at(day), w.samplesSidereal[i]).sinAltitude);
        }
        atStart_ = samples_.value[1];  // the sample at day 0
    }

    // The sine of the altitude of the sun's centre `day` days after the start.
    double sinAltitude(double day) const { return w_.observer.view(track_.at(day), w_.sidereal(day)).sinAltitude; }

    // The sine of the altitude of the sun's centre at sunrise and sunset.
    double horizonLevel() const {
        const double semiDiameter = sunSemiDiameterDegrees(vectorLength(track_.at(w_.lengthDays / 2)));
        return std::sin(-(horizonRefractionDegrees + semiDiameter) * radiansPerDegree);
    }

    // Makes the samples show every crossing of these levels.
    void prepare(std::span<const double> levels) {
        addTurningPoints([this](double day) { return sinAltitude(day); }, samples_, levels, w_.reach);
    }

    // Upward and downward crossings of a level, and whether the sun is above
    // it at the start.
    void crossings(double level, EventInstants& upward, EventInstants& downward, bool& aboveAtStart) const {
        crossingsOf([this](double day) { return sinAltitude(day); }, samples_, level, 0.0, w_.lengthDays,
                    [&](LevelCrossing c) { (c.upward ? upward : downward).add(addDays(w_.start, c.day)); });
        aboveAtStart = atStart_ >= level;
    }

private:
    const WindowFrame& w_;
    BodyTrack track_;
    DayProfile samples_;
    double atStart_ = 0;  // the sine of the altitude at the start
};

SunRiseSet sunRiseSetOf(const SunSearch& search, double level) {
    SunRiseSet result;
    bool above = false;
    search.crossings(level, result.rises, result.sets, above);
    if (result.rises.empty() && result.sets.empty()) result.state = above ? SunState::PolarDay : SunState::PolarNight;
    return result;
}

Twilight twilightOf(const SunSearch& search, double level) {
    Twilight result;
    bool above = false;
    search.crossings(level, result.dawns, result.dusks, above);
    if (result.dawns.empty() && result.dusks.empty())
        result.state = above ? TwilightState::AboveAllWindow : TwilightState::BelowAllWindow;
    return result;
}

double sinOfDegrees(double degrees) { return std::sin(degrees * radiansPerDegree); }

// The moon seen from the observer over a window.
class MoonSearch {
public:
    explicit MoonSearch(const WindowFrame& w) : w_(w), track_(w.moonTrack()) {}

    // The sine of the topocentric altitude of the moon's centre less that
    // of the altitude at which its upper limb is on the horizon; and the
    // moon's distance from the meridian plane, km (positive west).
    struct Sample {
        double aboveHorizon = 0;
        double westOfMeridianKm = 0;
    };

    Sample at(double day) const { return at(day, w_.sidereal(day)); }

    Sample at(double day, Phasor sidereal) const {
        const EquatorialVector geocentric = track_.at(day);
        const TopocentricView view = w_.observer.view(geocentric, sidereal);
        // The upper limb at -34': sin(-(r + s)) by the addition theorem, with
        // sin s = the moon's radius / its distance.
        const double sinS = moonRadiusInEarthRadii * earthEquatorialRadiusKm / vectorLength(geocentric);
        const double cosS = std::sqrt(1 - sinS * sinS);
        const double level = -(sinRefraction_ * cosS + cosRefraction_ * sinS);
        return Sample{view.sinAltitude - level, view.westOfMeridianKm};
    }

    // The events of the window, and whether the moon's upper limb is above
    // the horizon at its start.
    MoonRiseSet events(bool& upAtStart) const {
        DayProfile altitude, meridian;
        double atStart = 0;
        for (int i = 0; i < w_.sampleCount(); ++i) {
            const double day = w_.sampleDay(i);
            const Sample s = at(day, w_.samplesSidereal[i]);
            altitude.add(day, s.aboveHorizon);
            meridian.add(day, s.westOfMeridianKm);
            if (i == 1) atStart = s.aboveHorizon;  // the sample at day 0
        }
        const auto aboveHorizon = [this](double day) { return at(day).aboveHorizon; };
        const auto westOfMeridian = [this](double day) {
            return w_.observer.westOfMeridianKm(track_.at(day), w_.sidereal(day));
        };
        constexpr double levels[] = {0.0};
        addTurningPoints(aboveHorizon, altitude, levels, w_.reach);

        MoonRiseSet result;
        crossingsOf(aboveHorizon, altitude, 0.0, 0.0, w_.lengthDays, [&](LevelCrossing c) {
            (c.upward ? result.rises : result.sets).add(addDays(w_.start, c.day));
        });
        // Westwards through the meridian above the pole is the upper transit.
        crossingsOf(westOfMeridian, meridian, 0.0, 0.0, w_.lengthDays, [&](LevelCrossing c) {
            (c.upward ? result.upperTransits : result.lowerTransits).add(addDays(w_.start, c.day));
        });
        upAtStart = atStart >= 0;
        if (result.rises.empty() && result.sets.empty())
            result.state = upAtStart ? MoonState::UpAllWindow : MoonState::DownAllWindow;
        return result;
    }

private:
    const WindowFrame& w_;
    BodyTrack track_;
    double sinRefraction_ = sinOfDegrees(horizonRefractionDegrees);
    double cosRefraction_ = std::cos(horizonRefractionDegrees * radiansPerDegree);
};

// The body's centre from the observer at an instant, from its apparent
// ecliptic place, as `view` (ObserverFrame::horizontal or ::topocentric)
// gives it.
template <class EclipticPlace, class View>
auto seenFrom(const Observer& observer, Instant at, EclipticPlace place, View view) {
    const double t = julianCenturiesTt(at);
    const TrueEquinox equinox = trueEquinoxAt(t);
    const double sidereal = (greenwichApparentSiderealDegrees(at, equinox) + observer.longitudeDegrees) * radiansPerDegree;
    return (ObserverFrame(observer).*view)(equatorialVector(place(t, equinox), equinox),
                                           Phasor{std::cos(sidereal), std::sin(sidereal)});
}

// The thread's last sun search, of one observer and window, kept for the
// twilight of the same window: the day at a glance asks for it after the
// day's sunrise and sunset. Prepared for the horizon and the twilights at
// once, in one pass over the samples, so that whichever is asked first
// the window's profile is the same.
class KeptSunSearch {
public:
    SunSearch& of(const Observer& observer, TimeWindow window) {
        if (!search_ || !isOf(observer, window)) {
            search_.reset();
            frame_.emplace(observer, window);
            search_.emplace(*frame_);
            observer_ = observer;
            window_ = window;
            horizon_ = search_->horizonLevel();
            const double levels[] = {horizon_, twilightLevels[0], twilightLevels[1]};
            search_->prepare(levels);
        }
        return *search_;
    }

    // The sine of the sun's centre altitude at sunrise and sunset.
    double horizon() const { return horizon_; }

    // The sines of the sun's centre altitudes of civil and nautical twilight.
    inline static const double twilightLevels[] = {sinOfDegrees(civilTwilightDegrees),
                                                   sinOfDegrees(nauticalTwilightDegrees)};

private:
    bool isOf(const Observer& observer, TimeWindow window) const {
        return observer.latitudeDegrees == observer_.latitudeDegrees &&
               observer.longitudeDegrees == observer_.longitudeDegrees &&
               window.start.julianDayUt == window_.start.julianDayUt && window.end.julianDayUt == window_.end.julianDayUt;
    }

    std::optional<WindowFrame> frame_;
    std::optional<SunSearch> search_;  // of frame_
    Observer observer_;
    TimeWindow window_;
    double horizon_ = 0;
};

KeptSunSearch& keptSunSearch() {
    thread_local KeptSunSearch kept;
    return kept;
}

// The moon's events of one day of Universal Time (from 0h) at an observer.
struct MoonPiece {
    Observer observer;
    long day = 0;  // the piece's start, Julian Day number less a half
    MoonRiseSet events;
    bool upAtStart = false;
    bool made = false;
};

// A day's piece of Universal Time: the Julian Day less a half, floored.
long pieceDayOf(Instant at) { return static_cast<long>(std::floor(at.julianDayUt - 0.5)); }

// The thread's last pieces of the moon's events, for the windows that
// overlap them: an own place's consecutive days share the hours of their
// windows that reach into the days either side, and a few places may take
// turns (the server's towns).
class KeptMoonPieces {
public:
    const MoonPiece& of(const Observer& observer, long day) {
        // The latest made first: a run asks for the days it last made.
        int i = next_;
        for (int looked = 0; looked < kept; ++looked) {
            i = i == 0 ? kept - 1 : i - 1;
            const MoonPiece& piece = pieces_[i];
            if (piece.day == day && piece.made && piece.observer.latitudeDegrees == observer.latitudeDegrees &&
                piece.observer.longitudeDegrees == observer.longitudeDegrees)
                return piece;
        }
        MoonPiece& piece = pieces_[next_];
        next_ = (next_ + 1) % kept;
        piece.made = true;
        piece.observer = observer;
        piece.day = day;
        const Instant start{static_cast<double>(day) + 0.5};
        const WindowFrame w(observer, TimeWindow{start, addDays(start, 1)});
        piece.events = MoonSearch(w).events(piece.upAtStart);
        return piece;
    }

private:
    static constexpr int kept = 24;
    std::array<MoonPiece, kept> pieces_{};
    int next_ = 0;  // the piece to make next, in turn
};

KeptMoonPieces& keptMoonPieces() {
    thread_local KeptMoonPieces kept;
    return kept;
}

// Appends the instants of `from` inside [start, end).
void addInside(const EventInstants& from, Instant start, Instant end, EventInstants& to) {
    for (const Instant at : from)
        if (at.julianDayUt >= start.julianDayUt && at.julianDayUt < end.julianDayUt) to.add(at);
}

}  // namespace

SunRiseSet sunRiseSet(const Observer& observer, TimeWindow window) {
    KeptSunSearch& kept = keptSunSearch();
    const SunSearch& search = kept.of(observer, window);
    return sunRiseSetOf(search, kept.horizon());
}

Twilight sunCentreCrossings(const Observer& observer, TimeWindow window, double altitudeDegrees) {
    const WindowFrame w(observer, window);
    SunSearch search(w);
    const double levels[] = {sinOfDegrees(altitudeDegrees)};
    search.prepare(levels);
    return twilightOf(search, levels[0]);
}

MoonRiseSet moonRiseSet(const Observer& observer, TimeWindow window) {
    const Instant end = addDays(window.start, std::clamp(daysBetween(window.start, window.end), 0.0, longestWindowDays));
    KeptMoonPieces& kept = keptMoonPieces();
    MoonRiseSet result;
    bool upAtStart = false;
    for (long day = pieceDayOf(window.start); day <= pieceDayOf(end); ++day) {
        const MoonPiece& piece = kept.of(observer, day);
        if (day == pieceDayOf(window.start)) {
            // Up at the window's start as the piece's last rise or set before
            // it left the moon, or else as at the piece's start.
            upAtStart = piece.upAtStart;
            Instant last{-1e9};
            for (const auto& [instants, rise] : {std::pair{&piece.events.rises, true}, std::pair{&piece.events.sets, false}})
                for (const Instant at : *instants)
                    if (at.julianDayUt < window.start.julianDayUt && at.julianDayUt > last.julianDayUt) {
                        last = at;
                        upAtStart = rise;
                    }
        }
        addInside(piece.events.rises, window.start, end, result.rises);
        addInside(piece.events.sets, window.start, end, result.sets);
        addInside(piece.events.upperTransits, window.start, end, result.upperTransits);
        addInside(piece.events.lowerTransits, window.start, end, result.lowerTransits);
    }
    if (result.rises.empty() && result.sets.empty())
        result.state = upAtStart ? MoonState::UpAllWindow : MoonState::DownAllWindow;
    return result;
}

SunDay sunDay(const Observer& observer, TimeWindow window) {
    const Twilights twilight = twilights(observer, window);
    return SunDay{sunRiseSet(observer, window), twilight.civil, twilight.nautical};
}

Twilights twilights(const Observer& observer, TimeWindow window) {
    KeptSunSearch& kept = keptSunSearch();
    const SunSearch& search = kept.of(observer, window);
    return Twilights{twilightOf(search, KeptSunSearch::twilightLevels[0]),
                     twilightOf(search, KeptSunSearch::twilightLevels[1])};
}

SkyDay skyDay(const Observer& observer, TimeWindow window) {
    const SunDay sun = sunDay(observer, window);
    SkyDay day;
    day.sun = sun.sun;
    day.civil = sun.civil;
    day.nautical = sun.nautical;
    day.moon = moonRiseSet(observer, window);
    return day;
}

HorizontalPosition sunHorizontal(const Observer& observer, Instant at) {
    return seenFrom(
        observer, at, [](double t, const TrueEquinox& equinox) { return apparentSunEcliptic(t, equinox); },
        &ObserverFrame::horizontal);
}

HorizontalPosition moonHorizontal(const Observer& observer, Instant at) {
    return seenFrom(observer, at, apparentMoonEcliptic, &ObserverFrame::horizontal);
}

EquatorialPosition moonTopocentric(const Observer& observer, Instant at) {
    return seenFrom(observer, at, apparentMoonEcliptic, &ObserverFrame::topocentric);
}

}  // namespace sky
