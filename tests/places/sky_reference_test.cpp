// The sky engine's events, twilight and moon phases against PyEphem.
//
// The reference (reference_sky.py, run by Debian's /usr/bin/python3) is
// asked for the local calendar days of 67 places over 1950-2099, from the
// equator to 78 degrees north and south, on both sides of the date line,
// with the clock change days, far-zone days and polar edges that the tables
// got wrong and passages that graze the horizon; it answers with each day's
// window in Universal Time and its events, which the engine then finds in
// the same window. The same definitions on both sides (no refraction, the
// horizon 34' down for the upper limbs, the topocentric moon, the sun's
// centre for twilight), so what is left is the difference of the theories
// and of the searches.
//
// Targets, in minutes between instants (not truncated minutes): up to 65
// degrees every kind's 95th percentile at most 1.0 and its largest at most
// 2.0, no event missing or extra; beyond 65 degrees every reference event
// found within 3 minutes, none extra, and every day's polar state the same;
// twilight within 1 minute up to 60 degrees; the principal phases within 2
// minutes. The figures are printed for each kind and band.
//
// One thing no search decides: whether a body that turns a second of arc
// beyond the level crosses it twice or not at all depends on positions
// better than the two sides' theories agree (the moon's within 10" to 2025,
// the sun's within 2", see ApparentPlacesAndParallaxAgreeWithPyEphem). A pair of
// crossings minutes apart that only one side has, of a passage shallower
// than that, is counted apart ("shallow") and named in the output; it is
// not a fault of either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/sky/apparent_place.h"
#include "astro/sky/principal_moon_phases.h"
#include "astro/sky/sky_events.h"
#include "tests/places/sky_reference.h"

namespace {

using namespace sky;
using namespace skyReference;

// A day of a place, with the reference's answer.
struct DayCase {
    const SkyPlace* place;
    LocalDate date;
};

std::vector<DayCase> dayCases() {
    std::vector<DayCase> cases;
    unsigned seed = 1;
    for (const SkyPlace& p : kPlaces)
        for (const LocalDate& d : spreadDates(seed++, 60)) cases.push_back({&p, d});
    for (const DayRun& run : kRuns) {
        LocalDate d = run.first;
        for (int i = 0; i < run.days; ++i, d = nextDate(d)) cases.push_back({&placeNamed(run.place), d});
    }
    return cases;
}

// The engine's events of a day by the reference's names.
std::map<std::string, std::vector<double>> engineEvents(const SkyDay& day) {
    const auto days = [](const EventInstants& instants) {
        std::vector<double> v;
        for (Instant i : instants) v.push_back(i.julianDayUt);
        return v;
    };
    return {{"sunrise", days(day.sun.rises)},
            {"sunset", days(day.sun.sets)},
            {"civil_dawn", days(day.civil.dawns)},
            {"civil_dusk", days(day.civil.dusks)},
            {"nautical_dawn", days(day.nautical.dawns)},
            {"nautical_dusk", days(day.nautical.dusks)},
            {"moonrise", days(day.moon.rises)},
            {"moonset", days(day.moon.sets)},
            {"upper_transit", days(day.moon.upperTransits)},
            {"lower_transit", days(day.moon.lowerTransits)}};
}

std::string sunStateName(SunState s) {
    return s == SunState::Normal ? "normal" : s == SunState::PolarDay ? "polar_day" : "polar_night";
}

std::string moonStateName(MoonState s) {
    return s == MoonState::Crosses ? "crosses" : s == MoonState::UpAllWindow ? "up" : "down";
}

const char* const kEventKinds[] = {"sunrise", "sunset", "civil_dawn", "civil_dusk", "nautical_dawn",
                                   "nautical_dusk", "moonrise", "moonset", "upper_transit", "lower_transit"};

// The kinds of upward and downward crossings of one level.
const std::pair<const char*, const char*> kCrossingPairs[] = {
    {"sunrise", "sunset"}, {"civil_dawn", "civil_dusk"}, {"nautical_dawn", "nautical_dusk"}, {"moonrise", "moonset"}};

bool isTwilight(const std::string& kind) { return kind.find("dawn") != std::string::npos || kind.find("dusk") != std::string::npos; }

std::string labelOf(const DayCase& c, const std::string& kind) { return labelOf(*c.place, c.date, kind); }

TEST(SkyReferenceTest, DaysEventsAgreeWithPyEphem) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    const std::vector<DayCase> cases = dayCases();
    std::ostringstream requests;
    for (const DayCase& c : cases)
        requests << "DAY " << c.place->zone << ' ' << c.place->latitude << ' ' << c.place->longitude << ' '
                 << c.date.year << ' ' << c.date.month << ' ' << c.date.day << '\n';
    const std::vector<std::string> answers = askReference(requests.str());
    ASSERT_EQ(answers.size(), cases.size()) << "the reference did not answer every day: "
                                            << (answers.empty() ? "" : answers.front());

    Tallies tallies;
    int stateFaults = 0, lengthOther = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DayCase& c = cases[i];
        const std::optional<ReferenceDay> reference = parseDay(answers[i]);
        ASSERT_TRUE(reference.has_value()) << answers[i];
        if (std::fabs((reference->end - reference->start) * 24 - 24) > 0.01) ++lengthOther;
        EXPECT_EQ(reference->disagree, "") << labelOf(c, "") << ": PyEphem's own search differs from its crossings";
        const Observer observer{c.place->latitude, c.place->longitude};
        const SkyDay day = skyDay(observer, TimeWindow{Instant{reference->start}, Instant{reference->end}});
        const Band band = bandOf(c.place->latitude);
        const auto engine = engineEvents(day);
        std::map<std::string, Unmatched> unmatched;
        for (const char* kind : kEventKinds) {
            const double pairing = band == Beyond65 && !isTwilight(kind) ? polarPairingMinutes : pairingMinutes;
            unmatched[kind] = compare(engine.at(kind), reference->events.at(kind), *reference, pairing,
                                      tallies[{kind, band}]);
        }
        // Passages of the limb or the centre shallower than the theories
        // agree may be a pair of crossings on one side and none on the other.
        std::map<std::string, int> undecidable;
        for (const auto& [up, down] : kCrossingPairs) {
            Unmatched& u = unmatched[up];
            Unmatched& d = unmatched[down];
            const int pairs = takeOutUndecidable(up, observer, labelOf(c, up), "in the reference only", u.missing, d.missing) +
                              takeOutUndecidable(up, observer, labelOf(c, up), "in the engine only", u.extra, d.extra);
            tallies[{up, band}].undecidable += pairs;
            tallies[{down, band}].undecidable += pairs;
            undecidable[up] = pairs;
        }
        for (const char* kind : kEventKinds) countFaults(unmatched[kind], labelOf(c, kind), tallies[{kind, band}]);
        const bool sunStateRight = sunStateName(day.sun.state) == reference->states.at("sun") || undecidable["sunrise"] > 0;
        const bool moonStateRight =
            moonStateName(day.moon.state) == reference->states.at("moon") || undecidable["moonrise"] > 0;
        if (!sunStateRight || !moonStateRight) {
            ++stateFaults;
            ADD_FAILURE() << labelOf(c, "") << " states: sun " << sunStateName(day.sun.state) << " moon "
                          << moonStateName(day.moon.state) << ", reference " << reference->states.at("sun") << ' '
                          << reference->states.at("moon");
        }
    }

    std::printf("%zu local days of %zu places (%d of them not 24 hours long), engine against PyEphem, minutes:\n",
                cases.size(), std::size(kPlaces), lengthOther);
    std::printf("  %-14s %-10s %7s %7s %7s %7s %8s %6s %6s %7s\n", "event", "latitudes", "events", "p50", "p95", "max",
                "missing", "extra", "edge", "shallow");
    for (const char* kind : kEventKinds)
        for (Band band : {UpTo60, From60To65, Beyond65}) {
            const Tally& t = tallies[{kind, band}];
            std::printf("  %-14s %-10s %7zu %7.3f %7.3f %7.3f %8d %6d %6d %7d\n", kind, kBandNames[band],
                        t.minutes.size(), t.percentile(0.5), t.percentile(0.95), t.largest(), t.missing, t.extra,
                        t.atEdge, t.undecidable);
        }

    for (const char* kind : kEventKinds) {
        SCOPED_TRACE(kind);
        if (isTwilight(kind)) {
            // Within a minute up to 60 degrees.
            const Tally& t = tallies[{kind, UpTo60}];
            EXPECT_LE(t.largest(), 1.0);
            EXPECT_EQ(t.missing + t.extra, 0);
            printFaults(t);
            continue;
        }
        // Up to 65 degrees: p95 and largest; every event, none extra.
        expectUpTo65Targets(upTo65Of(tallies, kind));
        // Beyond: every event within 3 minutes, none extra.
        const Tally& polar = tallies[{kind, Beyond65}];
        EXPECT_EQ(polar.missing + polar.extra, 0);
        printFaults(polar);
    }
    EXPECT_EQ(stateFaults, 0);
}

}  // namespace

namespace {

using namespace skyReference;

const char* phaseName(PrincipalPhase p) {
    switch (p) {
    case PrincipalPhase::NewMoon: return "new";
    case PrincipalPhase::FirstQuarter: return "first";
    case PrincipalPhase::FullMoon: return "full";
    case PrincipalPhase::LastQuarter: return "last";
    }
    return "";
}

TEST(SkyReferenceTest, PrincipalPhasesLitFractionAndDistanceAgreeWithPyEphem) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    // Forty windows of 90 days, 1950 to 2099, and an instant every 4.3 days
    // of them for the lit fraction and the distance.
    std::vector<TimeWindow> windows;
    std::vector<Instant> instants;
    std::ostringstream requests;
    requests.precision(12);
    for (int i = 0; i < 40; ++i) {
        const Instant start = addDays(instantFromCalendar(1950, 1, 1, 0), i * 1370.3);
        windows.push_back(TimeWindow{start, addDays(start, 90)});
        requests << "PHASES " << start.julianDayUt << ' ' << start.julianDayUt + 90 << '\n';
    }
    for (const TimeWindow& w : windows)
        for (int k = 0; k < 20; ++k) {
            instants.push_back(addDays(w.start, k * 4.3 + 0.37));
            requests << "MOON " << instants.back().julianDayUt << '\n';
        }
    const std::vector<std::string> answers = askReference(requests.str());
    ASSERT_EQ(answers.size(), windows.size() + instants.size());

    std::vector<double> phaseMinutes;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        std::vector<std::pair<std::string, double>> reference;
        std::istringstream words(answers[i]);
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            reference.emplace_back(word.substr(0, equals), std::stod(word.substr(equals + 1)));
        }
        const std::vector<PhaseEvent> phases = principalPhases(windows[i]);
        ASSERT_EQ(phases.size(), reference.size()) << answers[i];
        for (std::size_t k = 0; k < phases.size(); ++k) {
            EXPECT_EQ(phaseName(phases[k].phase), reference[k].first) << answers[i];
            phaseMinutes.push_back(std::fabs(phases[k].at.julianDayUt - reference[k].second) * minutesPerDay);
        }
    }
    std::vector<double> litDifferences, distanceDifferences;
    for (std::size_t i = 0; i < instants.size(); ++i) {
        double lit = 0, distance = 0;
        ASSERT_EQ(std::sscanf(answers[windows.size() + i].c_str(), "lit=%lf distance=%lf", &lit, &distance), 2);
        litDifferences.push_back(std::fabs(moonLitFraction(instants[i]) - lit));
        distanceDifferences.push_back(std::fabs(moonDistanceKm(instants[i]) - distance));
    }
    std::printf("principal phases (%zu): p50 %.3f, p95 %.3f, max %.3f minutes from PyEphem\n", phaseMinutes.size(),
                quantile(phaseMinutes, 0.5), quantile(phaseMinutes, 0.95), quantile(phaseMinutes, 1));
    std::printf("lit fraction (%zu instants): p95 %.5f, max %.5f; distance: p95 %.1f km, max %.1f km\n",
                litDifferences.size(), quantile(litDifferences, 0.95), quantile(litDifferences, 1),
                quantile(distanceDifferences, 0.95), quantile(distanceDifferences, 1));
    EXPECT_LE(quantile(phaseMinutes, 1), 2.0);
    // The lit fraction to a tenth of a per cent; the distance, which the
    // rating only compares with the perigee's, within 20 km (the two lunar
    // theories' distances differ by up to 12 km).
    EXPECT_LE(quantile(litDifferences, 1), 0.001);
    EXPECT_LE(quantile(distanceDifferences, 1), 20);
}

}  // namespace

namespace {

using namespace skyReference;

// The angle between two places, arc seconds.
double separationSeconds(double ra1, double dec1, double ra2, double dec2) {
    constexpr double r = M_PI / 180;
    const double c = std::sin(dec1 * r) * std::sin(dec2 * r) + std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
    return std::acos(std::min(1.0, c)) / r * 3600;
}

// The theories' apparent places against PyEphem's: how far the positions
// agree sets how shallow a grazing passage both sides can decide. The
// moon's difference grows after 2025 with the two Delta-T extrapolations
// (PyEphem's is 15 s larger in 2050, 23 s in 2099, moving the moon 8" and
// 12"). And the moon's parallax from places at all latitudes: the shift
// from the geocentric to the topocentric place on both sides.
TEST(SkyReferenceTest, ApparentPlacesAndParallaxAgreeWithPyEphem) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    std::vector<Instant> instants;
    std::vector<Observer> observers;
    std::ostringstream requests;
    requests.precision(12);
    for (int i = 0; i < 1500; ++i) {
        instants.push_back(addDays(instantFromCalendar(1950, 1, 1, 0), i * 36.5 + 0.123 * (i % 7)));
        observers.push_back(Observer{-78.0 + 13 * (i % 13), -177.0 + 29 * (i % 13)});
        requests << "POSITION " << instants.back().julianDayUt << '\n';
        requests << "TOPOCENTRIC " << instants.back().julianDayUt << ' ' << observers.back().latitudeDegrees << ' '
                 << observers.back().longitudeDegrees << '\n';
    }
    const std::vector<std::string> answers = askReference(requests.str());
    ASSERT_EQ(answers.size(), 2 * instants.size());
    std::vector<double> moonUntil2025, moonAfter, sun, parallax;
    for (std::size_t i = 0; i < instants.size(); ++i) {
        double mra = 0, mdec = 0, sra = 0, sdec = 0, tra = 0, tdec = 0;
        ASSERT_EQ(std::sscanf(answers[2 * i].c_str(), "moon=%lf,%lf sun=%lf,%lf", &mra, &mdec, &sra, &sdec), 4);
        ASSERT_EQ(std::sscanf(answers[2 * i + 1].c_str(), "moon=%lf,%lf", &tra, &tdec), 2);
        const EquatorialPosition moon = apparentMoon(instants[i]), ownSun = apparentSun(instants[i]);
        const double m = separationSeconds(moon.rightAscensionDegrees, moon.declinationDegrees, mra, mdec);
        (instants[i].julianDayUt < instantFromCalendar(2025, 1, 1, 0).julianDayUt ? moonUntil2025 : moonAfter).push_back(m);
        sun.push_back(separationSeconds(ownSun.rightAscensionDegrees, ownSun.declinationDegrees, sra, sdec));
        // The parallax's shift, east and north, arc seconds, on each side.
        const EquatorialPosition topocentric = moonTopocentric(observers[i], instants[i]);
        const auto shift = [](double ra0, double dec0, double ra1, double dec1) {
            return std::pair{std::remainder(ra1 - ra0, 360.0) * std::cos(dec0 * M_PI / 180) * 3600, (dec1 - dec0) * 3600};
        };
        const auto [ownEast, ownNorth] = shift(moon.rightAscensionDegrees, moon.declinationDegrees,
                                               topocentric.rightAscensionDegrees, topocentric.declinationDegrees);
        const auto [east, north] = shift(mra, mdec, tra, tdec);
        parallax.push_back(std::hypot(ownEast - east, ownNorth - north));
    }
    std::printf("apparent places against PyEphem, arc seconds: moon 1950-2024 p50 %.1f p95 %.1f max %.1f, "
                "2025-2099 p50 %.1f p95 %.1f max %.1f; sun p50 %.2f p95 %.2f max %.2f; the moon's parallax "
                "p95 %.2f max %.2f\n",
                quantile(moonUntil2025, 0.5), quantile(moonUntil2025, 0.95), quantile(moonUntil2025, 1),
                quantile(moonAfter, 0.5), quantile(moonAfter, 0.95), quantile(moonAfter, 1), quantile(sun, 0.5),
                quantile(sun, 0.95), quantile(sun, 1), quantile(parallax, 0.95), quantile(parallax, 1));
    EXPECT_LE(quantile(moonUntil2025, 0.95), undecidableMoonSeconds);
    EXPECT_LE(quantile(moonAfter, 1), 25);
    EXPECT_LE(quantile(sun, 0.95), undecidableSunSeconds);
    EXPECT_LE(quantile(parallax, 1), 1);
}

}  // namespace
