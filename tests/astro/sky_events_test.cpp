// The sky engine's searches for a day's events: every crossing that the
// theories give is found, none that they do not, up to the poles and
// across the edges of the windows.
//
// The check is the theories themselves, without the engine's tracks and
// samples: the altitude of the sun's and the moon's upper limbs above the
// standard horizon from full positions (sunHorizontal, moonHorizontal)
// every two minutes. Each engine event must be a crossing of that
// function (within a second, in its direction), each sign change of the
// samples must be an engine event within a minute, and a day without
// events must have the state of the function's sign. PyEphem's own
// comparison (tests/places) covers up to 78 degrees; this goes to 90.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>
#include <cstdio>
#include <vector>

#include "astro/sky/sky_events.h"

namespace {

using namespace sky;

constexpr double secondsPerDay = 86400;

// The upper limb's altitude above the standard horizon, degrees, from the
// full theories.
double sunLimbAboveHorizon(const Observer& o, Instant at) {
    return sunHorizontal(o, at).altitudeDegrees + horizonRefractionDegrees +
           sunSemiDiameterDegrees(apparentSun(at).distanceKm);
}

double moonLimbAboveHorizon(const Observer& o, Instant at) {
    return moonHorizontal(o, at).altitudeDegrees + horizonRefractionDegrees +
           moonSemiDiameterDegrees(apparentMoon(at).distanceKm);
}

// The sun's centre against a twilight altitude.
double sunCentreAbove(const Observer& o, Instant at, double altitude) {
    return sunHorizontal(o, at).altitudeDegrees - altitude;
}

struct Checked {
    int events = 0;     // engine events checked
    int grazing = 0;    // of them, members of a pair less than an hour apart
    int quietDays = 0;  // days without events
};

// Checks a window's upward and downward events against the function f
// (degrees above the level at an instant).
template <class F>
void checkAgainstTheory(F f, TimeWindow w, const EventInstants& up, const EventInstants& down, bool quiet,
                        bool aboveWhenQuiet, const std::string& label, Checked& checked) {
    SCOPED_TRACE(label);
    std::vector<Instant> all;
    for (const auto* list : {&up, &down})
        for (Instant at : *list) {
            EXPECT_GE(at.julianDayUt, w.start.julianDayUt);
            EXPECT_LT(at.julianDayUt, w.end.julianDayUt);
            const bool upward = list == &up;
            // A crossing in its direction: on the level within what 0.1 s
            // of its motion or 0.2" make (near the poles the sun's altitude
            // moves 0.02" a second), rising or falling.
            const double before = f(addDays(at, -60 / secondsPerDay)), after = f(addDays(at, 60 / secondsPerDay));
            const double perSecond = (after - before) / 120;
            EXPECT_LE(std::fabs(f(at)), 0.1 * std::fabs(perSecond) + 0.2 / 3600)
                << "JD " << at.julianDayUt << " " << perSecond * 3600 << "\"/s";
            EXPECT_EQ(perSecond > 0, upward) << "JD " << at.julianDayUt;
            all.push_back(at);
            ++checked.events;
        }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < all.size(); ++j)
            if (i != j && std::fabs(daysBetween(all[i], all[j])) < 1.0 / 24) {
                ++checked.grazing;
                break;
            }
    // Every sign change of the samples is an event within a minute.
    const double step = 2.0 / 1440;
    const int steps = static_cast<int>(daysBetween(w.start, w.end) / step);
    double previous = f(w.start);
    for (int i = 1; i <= steps; ++i) {
        const double d = i * step;
        const double here = f(addDays(w.start, d));
        if ((previous >= 0) != (here >= 0)) {
            const Instant at = addDays(w.start, d - step / 2);
            const EventInstants& list = here >= 0 ? up : down;
            bool found = false;
            for (Instant e : list) found = found || std::fabs(daysBetween(e, at)) < 1.0 / 1440 + step / 2;
            EXPECT_TRUE(found) << (here >= 0 ? "upward" : "downward") << " crossing near JD " << at.julianDayUt;
        }
        previous = here;
    }
    if (quiet) {
        ++checked.quietDays;
        EXPECT_EQ(f(w.start) >= 0, aboveWhenQuiet);
    }
}

// Days spread over 1950-2099, the same on every run.
Instant spreadDay(unsigned i) {
    const unsigned k = i * 2654435761u;
    return addDays(instantFromCalendar(1950, 1, 1, 0), static_cast<double>(k % 54750u));
}

TEST(SkyEventsTest, EveryCrossingFoundUpToThePoles) {
    const double latitudes[] = {90, 89.5, 87, 84, 81, 78, 75, 72, 69, 66.5, 45, 0};
    Checked sun, moon, twilight;
    unsigned n = 0;
    for (double latitude : latitudes)
        for (double sign : {1.0, -1.0})
            for (int k = 0; k < 8; ++k, ++n) {
                const Observer o{sign * latitude, -180 + 47.0 * n - 360 * std::floor((47.0 * n) / 360)};
                const Instant start = spreadDay(n);
                const TimeWindow w{start, addDays(start, 1)};
                char label[80];
                std::snprintf(label, sizeof label, "%.1f %.1f JD %.1f", o.latitudeDegrees, o.longitudeDegrees,
                              start.julianDayUt);
                const SkyDay day = skyDay(o, w);
                checkAgainstTheory([&](Instant at) { return sunLimbAboveHorizon(o, at); }, w, day.sun.rises,
                                   day.sun.sets, day.sun.state != SunState::Normal,
                                   day.sun.state == SunState::PolarDay, std::string(label) + " sun", sun);
                checkAgainstTheory([&](Instant at) { return moonLimbAboveHorizon(o, at); }, w, day.moon.rises,
                                   day.moon.sets, day.moon.state != MoonState::Crosses,
                                   day.moon.state == MoonState::UpAllWindow, std::string(label) + " moon", moon);
                checkAgainstTheory([&](Instant at) { return sunCentreAbove(o, at, civilTwilightDegrees); }, w,
                                   day.civil.dawns, day.civil.dusks, day.civil.state != TwilightState::Crosses,
                                   day.civil.state == TwilightState::AboveAllWindow, std::string(label) + " civil",
                                   twilight);
            }
    std::printf("checked against the theories: sun %d events (%d grazing), %d days without; moon %d (%d grazing), "
                "%d without; civil twilight %d, %d without\n",
                sun.events, sun.grazing, sun.quietDays, moon.events, moon.grazing, moon.quietDays, twilight.events,
                twilight.quietDays);
    // The sample reaches what it is for: polar days and nights.
    EXPECT_GT(sun.quietDays, 20);
    EXPECT_GT(moon.quietDays, 20);
}

// Runs of days at the edges of the sun's and the moon's circumpolar
// spells, where one crossing of a pair is close to the window's edge.
TEST(SkyEventsTest, EdgesOfCircumpolarSpellsDayByDay) {
    struct Run {
        Observer place;
        int year, month, day, days;
    };
    const Run runs[] = {
        {{78.22, 15.65}, 2027, 2, 8, 20},  // Longyearbyen: the sun's return
        {{78.22, 15.65}, 2027, 4, 12, 12}, // the midnight sun begins
        {{69.65, 18.96}, 2027, 1, 8, 12},  // Tromso: the polar night ends
        {{-77.85, 166.67}, 2027, 8, 15, 12},
        {{89.9, 0}, 2027, 3, 12, 16},      // near the pole: the one sunrise of the year
        {{-89.9, 0}, 2027, 9, 15, 16},
        // Pairs of crossings minutes apart: the sun 9 minutes above the
        // horizon in May 2032, the moon 12 minutes in July 2036, at 72
        // degrees; the moon 14 minutes at Tromso in June 2027.
        {{72.0, 15.65}, 2032, 5, 5, 5},
        {{72.0, 15.65}, 2036, 7, 8, 5},
        {{69.65, 15.65}, 2027, 6, 6, 5},
    };
    Checked sun, moon;
    for (const Run& run : runs) {
        const Instant first = instantFromCalendar(run.year, run.month, run.day, -run.place.longitudeDegrees / 15);
        for (int i = 0; i < run.days; ++i) {
            const TimeWindow w{addDays(first, i), addDays(first, i + 1)};
            char label[80];
            std::snprintf(label, sizeof label, "%.2f %.2f day %d", run.place.latitudeDegrees,
                          run.place.longitudeDegrees, i);
            const SunRiseSet s = sunRiseSet(run.place, w);
            const MoonRiseSet m = moonRiseSet(run.place, w);
            checkAgainstTheory([&](Instant at) { return sunLimbAboveHorizon(run.place, at); }, w, s.rises, s.sets,
                               s.state != SunState::Normal, s.state == SunState::PolarDay,
                               std::string(label) + " sun", sun);
            checkAgainstTheory([&](Instant at) { return moonLimbAboveHorizon(run.place, at); }, w, m.rises, m.sets,
                               m.state != MoonState::Crosses, m.state == MoonState::UpAllWindow,
                               std::string(label) + " moon", moon);
        }
    }
    EXPECT_GT(sun.events, 20);
    EXPECT_GT(moon.events, 30);
    EXPECT_GT(sun.grazing, 0);
    EXPECT_GT(moon.grazing, 0);
}

// Consecutive windows of local days of 23, 24 and 25 hours give between
// them the events of the one window that covers them all: none lost at an
// edge, none twice.
TEST(SkyEventsTest, ConsecutiveWindowsShareNoEvent) {
    const Observer berlin{52.52, 13.40};
    // Local midnights of Berlin around the clock change of 28 March 2027
    // (UTC+1, then UTC+2) and of 31 October (back to UTC+1).
    for (const auto& [month, day, changeHour, hoursAfter] :
         {std::tuple{3, 26, 2 * 24 + 1.0, -1.0}, std::tuple{10, 29, 2 * 24 + 1.0, 1.0}}) {
        const Instant firstMidnight = instantFromCalendar(2027, month, day, month == 3 ? -1 : -2);
        std::vector<Instant> edges;
        for (int i = 0; i <= 4; ++i) {
            double hours = 24.0 * i;
            if (hours > changeHour) hours += hoursAfter;
            edges.push_back(addDays(firstMidnight, hours / 24));
        }
        EXPECT_NEAR(daysBetween(edges[2], edges[3]) * 24, 24 + hoursAfter, 1e-6);
        const auto collect = [](const MoonRiseSet& m, const SunRiseSet& s, std::vector<double>& into) {
            for (const EventInstants* list : {&m.rises, &m.sets, &m.upperTransits, &m.lowerTransits, &s.rises, &s.sets})
                for (Instant at : *list) into.push_back(at.julianDayUt);
        };
        std::vector<double> byDay, whole;
        for (int i = 0; i + 1 < 5; ++i) {
            const TimeWindow w{edges[i], edges[i + 1]};
            collect(moonRiseSet(berlin, w), sunRiseSet(berlin, w), byDay);
        }
        for (int i = 0; i < 4; i += 2) {
            const TimeWindow w{edges[i], edges[i + 2]};
            collect(moonRiseSet(berlin, w), sunRiseSet(berlin, w), whole);
        }
        std::sort(byDay.begin(), byDay.end());
        std::sort(whole.begin(), whole.end());
        ASSERT_EQ(byDay.size(), whole.size());
        for (std::size_t i = 0; i < byDay.size(); ++i) EXPECT_NEAR(byDay[i], whole[i], 1.0 / secondsPerDay);
    }
}

// The hardest days of a century at high latitudes, against a scan of the
// full theories every 5 seconds whose sign changes are bisected to a
// millisecond: the sun below the horizon for a minute at 66 degrees, civil
// twilight that lasts three minutes at Tromso, nautical twilight three
// and a half at 66 south, the moon above the horizon for three and a half
// minutes at 72 degrees after hours within two degrees of it; and a civil
// dawn at 66 degrees in the short days of November, where the sun climbs
// slowly and the samples around the crossing bend hard. The engine
// must give the scan's crossings, no more and no fewer, each on the level
// to within what the tracks and a millisecond of motion make (0.03").
TEST(SkyEventsTest, HardDaysAgainstAFineScan) {
    enum class Body { Sun, Civil, Nautical, Moon };
    struct Case {
        Body body;
        Observer place;
        int year, month, day;
    };
    const Case cases[] = {
        {Body::Sun, {66, 15}, 2042, 6, 30},
        {Body::Civil, {69.65, 15}, 2043, 4, 28},
        {Body::Nautical, {-66, 15}, 2050, 2, 17},
        {Body::Moon, {72, 15}, 2032, 3, 7},
        {Body::Civil, {66.3, -20}, 2061, 11, 21},
    };
    constexpr double scanStepDays = 5 / secondsPerDay;
    for (const Case& c : cases) {
        const Instant start = instantFromCalendar(c.year, c.month, c.day, -c.place.longitudeDegrees / 15);
        const TimeWindow w{start, addDays(start, 1)};
        const auto above = [&](Instant at) {
            switch (c.body) {
            case Body::Sun:
                return sunLimbAboveHorizon(c.place, at);
            case Body::Civil:
                return sunCentreAbove(c.place, at, civilTwilightDegrees);
            case Body::Nautical:
                return sunCentreAbove(c.place, at, nauticalTwilightDegrees);
            case Body::Moon:
                break;
            }
            return moonLimbAboveHorizon(c.place, at);
        };
        EventInstants up, down;
        if (c.body == Body::Sun) {
            const SunRiseSet sun = sunRiseSet(c.place, w);
            up = sun.rises;
            down = sun.sets;
        } else if (c.body == Body::Moon) {
            const MoonRiseSet moon = moonRiseSet(c.place, w);
            up = moon.rises;
            down = moon.sets;
        } else {
            const Twilights twilight = twilights(c.place, w);
            const Twilight& t = c.body == Body::Civil ? twilight.civil : twilight.nautical;
            up = t.dawns;
            down = t.dusks;
        }
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // The scan's crossings, in order, with their direction.
        std::vector<std::pair<Instant, bool>> scanned;
        const int steps = static_cast<int>(std::ceil(daysBetween(w.start, w.end) / scanStepDays));
        double before = above(w.start);
        for (int i = 1; i <= steps; ++i) {
            double a = (i - 1) * scanStepDays, b = std::min(i * scanStepDays, daysBetween(w.start, w.end));
            const double here = above(addDays(w.start, b));
            if ((before >= 0) != (here >= 0)) {
                const bool upward = here >= 0;
                while (b - a > 0.001 / secondsPerDay) {
                    const double m = (a + b) / 2;
                    ((above(addDays(w.start, m)) >= 0) == upward ? b : a) = m;
                }
                scanned.emplace_back(addDays(w.start, (a + b) / 2), upward);
            }
            before = here;
        }
        std::vector<std::pair<Instant, bool>> engine;
        for (Instant at : up) engine.emplace_back(at, true);
        for (Instant at : down) engine.emplace_back(at, false);
        std::sort(engine.begin(), engine.end(),
                  [](const auto& x, const auto& y) { return x.first.julianDayUt < y.first.julianDayUt; });
        ASSERT_EQ(engine.size(), scanned.size());
        EXPECT_GE(scanned.size(), 2u);
        for (std::size_t i = 0; i < engine.size(); ++i) {
            EXPECT_EQ(engine[i].second, scanned[i].second) << i;
            const Instant at = engine[i].first;
            const double perSecond =
                (above(addDays(at, 1 / secondsPerDay)) - above(addDays(at, -1 / secondsPerDay))) / 2;
            EXPECT_LE(std::fabs(above(at)), 0.03 / 3600 + 0.001 * std::fabs(perSecond))
                << i << ": " << above(at) * 3600 << "\" at " << perSecond * 3600 << "\"/s, "
                << daysBetween(scanned[i].first, at) * secondsPerDay << " s from the scan";
        }
    }
}

TEST(SkyEventsTest, PolarDayAndNightAndTheirTwilight) {
    const Observer longyearbyen{78.22, 15.65};
    const Instant midsummer = instantFromCalendar(2027, 6, 21, -1);
    const SkyDay summer = skyDay(longyearbyen, TimeWindow{midsummer, addDays(midsummer, 1)});
    EXPECT_EQ(summer.sun.state, SunState::PolarDay);
    EXPECT_TRUE(summer.sun.rises.empty() && summer.sun.sets.empty());
    EXPECT_EQ(summer.civil.state, TwilightState::AboveAllWindow);
    const Instant midwinter = instantFromCalendar(2027, 12, 21, -1);
    const SkyDay winter = skyDay(longyearbyen, TimeWindow{midwinter, addDays(midwinter, 1)});
    EXPECT_EQ(winter.sun.state, SunState::PolarNight);
    EXPECT_EQ(winter.civil.state, TwilightState::BelowAllWindow);
    // At noon the sun's centre is 11.7 degrees down: a nautical dawn and dusk.
    EXPECT_EQ(winter.nautical.state, TwilightState::Crosses);
    EXPECT_EQ(winter.nautical.dawns.size(), 1);
    // The day of the issue: no sunset in polar night.
    const Instant february = instantFromCalendar(2027, 2, 15, -1);
    const SkyDay day = skyDay(longyearbyen, TimeWindow{february, addDays(february, 1)});
    EXPECT_EQ(day.sun.state, SunState::PolarNight);
    EXPECT_EQ(day.civil.state, TwilightState::Crosses);
    EXPECT_EQ(day.civil.dawns.size(), 1);
    EXPECT_EQ(day.civil.dusks.size(), 1);
}

TEST(SkyEventsTest, EmptyAndOverlongWindows) {
    const Observer berlin{52.52, 13.40};
    const Instant noon = instantFromCalendar(2027, 6, 21, 11);
    // An empty window has no events, and its states by the altitude.
    const SkyDay empty = skyDay(berlin, TimeWindow{noon, noon});
    EXPECT_EQ(empty.sun.state, SunState::PolarDay);
    EXPECT_TRUE(empty.moon.upperTransits.empty());
    // A window longer than 48 hours is searched in its first 48.
    const MoonRiseSet week = moonRiseSet(berlin, TimeWindow{noon, addDays(noon, 7)});
    const MoonRiseSet two = moonRiseSet(berlin, TimeWindow{noon, addDays(noon, 2)});
    ASSERT_EQ(week.upperTransits.size(), two.upperTransits.size());
    EXPECT_EQ(two.upperTransits.size(), 2);
}

TEST(SkyEventsTest, TransitsAreOnTheMeridianAboveAndBelowThePole) {
    const Observer o{40.71, -74.01};
    const Instant start = instantFromCalendar(2031, 5, 17, 4);
    const MoonRiseSet m = moonRiseSet(o, TimeWindow{start, addDays(start, 1)});
    ASSERT_EQ(m.upperTransits.size(), 1);
    ASSERT_EQ(m.lowerTransits.size(), 1);
    // Due south at the upper transit, due north at the lower (azimuths 180
    // and 0 within a second of time, 0.005 degree of the moon's hour angle).
    EXPECT_NEAR(moonHorizontal(o, m.upperTransits[0]).azimuthDegrees, 180, 0.01);
    const double lower = moonHorizontal(o, m.lowerTransits[0]).azimuthDegrees;
    EXPECT_NEAR(std::min(lower, 360 - lower), 0, 0.01);
    // The upper transit is the day's highest point of the moon, to a few
    // seconds.
    const double top = moonHorizontal(o, m.upperTransits[0]).altitudeDegrees;
    EXPECT_GT(top, moonHorizontal(o, addDays(m.upperTransits[0], -0.01)).altitudeDegrees);
    EXPECT_GT(top, moonHorizontal(o, addDays(m.upperTransits[0], 0.01)).altitudeDegrees);
}

}  // namespace

namespace {

bool sameInstants(const EventInstants& a, const EventInstants& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](Instant x, Instant y) { return x.julianDayUt == y.julianDayUt; });
}

bool sameTwilight(const Twilight& a, const Twilight& b) {
    return a.state == b.state && sameInstants(a.dawns, b.dawns) && sameInstants(a.dusks, b.dusks);
}

// The sun's search is kept for its observer and window: whatever was asked
// before, in whatever order, each window gets the answer it gets alone.
TEST(SkyEventsTest, TheKeptSunSearchGivesEachWindowItsOwnAnswer) {
    const Observer places[] = {{69.65, 18.96}, {-0.18, -78.47}, {46.78, -92.1}};
    const Instant first = instantFromCalendar(2026, 5, 1, 6);
    for (int day = 0; day < 40; ++day) {
        const TimeWindow w{addDays(first, day), addDays(first, day + 1)};
        const TimeWindow longer{w.start, addDays(w.end, 0.25)};
        for (const Observer& o : places) {
            const SunDay alone = sunDay(o, w);
            // Another window and another place in between, then the parts
            // apart in the glance's order.
            sunRiseSet(o, longer);
            twilights(Observer{o.latitudeDegrees + 1, o.longitudeDegrees}, w);
            const SunRiseSet sun = sunRiseSet(o, w);
            const Twilights twilight = twilights(o, w);
            EXPECT_TRUE(sameInstants(sun.rises, alone.sun.rises) && sameInstants(sun.sets, alone.sun.sets) &&
                        sun.state == alone.sun.state)
                << day;
            EXPECT_TRUE(sameTwilight(twilight.civil, alone.civil) && sameTwilight(twilight.nautical, alone.nautical))
                << day;
            // And twilight against a search of its level alone (its turning
            // points found for that level only).
            const Twilight nautical = sunCentreCrossings(o, w, nauticalTwilightDegrees);
            ASSERT_EQ(twilight.nautical.dusks.size(), nautical.dusks.size()) << day;
            for (int i = 0; i < nautical.dusks.size(); ++i)
                EXPECT_LT(std::fabs(twilight.nautical.dusks[i].julianDayUt - nautical.dusks[i].julianDayUt) * secondsPerDay,
                          0.1)
                    << day;
        }
    }
}

bool sameMoon(const MoonRiseSet& a, const MoonRiseSet& b) {
    return a.state == b.state && sameInstants(a.rises, b.rises) && sameInstants(a.sets, b.sets) &&
           sameInstants(a.upperTransits, b.upperTransits) && sameInstants(a.lowerTransits, b.lowerTransits);
}

// The moon's days are kept by the thread for their observers: whichever
// places take turns (two of them a tenth of a degree apart) and in
// whatever order the windows come, each window gets the answer it gets
// from a thread of its own that searched only its place's days, one after
// the other.
TEST(SkyEventsTest, TheKeptMoonPiecesGiveEachWindowItsOwnAnswer) {
    const Observer places[] = {{69.65, 18.96}, {-0.18, -78.47}, {46.78, -92.1}, {46.78, -92.0}};
    constexpr int days = 30;
    const Instant first = instantFromCalendar(2026, 5, 1, 6);
    // An own place's window: the day and the hours around it.
    const auto windowOf = [&](int day) { return TimeWindow{addDays(first, day - 0.25), addDays(first, day + 1.35)}; };
    std::vector<MoonRiseSet> inTurn;
    for (const Observer& o : places)
        std::thread([&] {
            for (int day = 0; day < days; ++day) inTurn.push_back(moonRiseSet(o, windowOf(day)));
        }).join();
    for (int day = days - 1; day >= 0; --day)
        for (std::size_t p = 0; p < std::size(places); ++p)
            EXPECT_TRUE(sameMoon(moonRiseSet(places[p], windowOf(day)), inTurn[p * days + static_cast<std::size_t>(day)]))
                << "place " << p << ", day " << day;
}

}  // namespace
