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

#include "astro/apparent_place.h"
#include "astro/principal_moon_phases.h"
#include "astro/sky_events.h"
#include "testbed/test_platform.h"

namespace {

using namespace sky;

struct SkyPlace {
    const char* name;
    const char* zone;
    double latitude, longitude;
};

// The places first, then a spread over latitudes, zones and the
// date line.
const SkyPlace kPlaces[] = {
    {"Longyearbyen", "Arctic/Longyearbyen", 78.22, 15.65},
    {"Tromso", "Europe/Oslo", 69.65, 18.96},
    {"Kiritimati", "Pacific/Kiritimati", 1.87, -157.40},
    {"Berlin", "Europe/Berlin", 52.52, 13.40},
    {"New York", "America/New_York", 40.71, -74.01},
    {"Los Angeles", "America/Los_Angeles", 34.05, -118.24},
    {"Apia", "Pacific/Apia", -13.83, -171.76},
    {"Chatham", "Pacific/Chatham", -43.95, -176.56},
    {"Qaanaaq", "America/Thule", 77.47, -69.23},
    {"Utqiagvik", "America/Anchorage", 71.29, -156.79},
    {"Norilsk", "Asia/Krasnoyarsk", 69.35, 88.20},
    {"Murmansk", "Europe/Moscow", 68.97, 33.08},
    {"Inuvik", "America/Inuvik", 68.36, -133.72},
    {"Kiruna", "Europe/Stockholm", 67.86, 20.23},
    {"McMurdo", "Antarctica/McMurdo", -77.85, 166.67},
    {"Vostok", "Antarctica/Vostok", -78.46, 106.84},
    {"Mawson", "Antarctica/Mawson", -67.60, 62.87},
    {"Rothera", "Antarctica/Rothera", -67.57, -68.13},
    {"Casey", "Antarctica/Casey", -66.28, 110.53},
    {"Fairbanks", "America/Anchorage", 64.84, -147.72},
    {"Anadyr", "Asia/Anadyr", 64.73, 177.51},
    {"Palmer", "Antarctica/Palmer", -64.77, -64.05},
    {"Reykjavik", "Atlantic/Reykjavik", 64.15, -21.94},
    {"Nuuk", "America/Nuuk", 64.18, -51.72},
    {"Arkhangelsk", "Europe/Moscow", 64.54, 40.54},
    {"Yakutsk", "Asia/Yakutsk", 62.03, 129.73},
    {"Torshavn", "Atlantic/Faroe", 62.01, -6.77},
    {"Anchorage", "America/Anchorage", 61.22, -149.90},
    {"Whitehorse", "America/Whitehorse", 60.72, -135.05},
    {"Helsinki", "Europe/Helsinki", 60.17, 24.94},
    {"Magadan", "Asia/Magadan", 59.56, 150.80},
    {"Moscow", "Europe/Moscow", 55.76, 37.62},
    {"Edinburgh", "Europe/London", 55.95, -3.19},
    {"Petropavlovsk", "Asia/Kamchatka", 53.02, 158.65},
    {"Adak", "America/Adak", 51.88, -176.66},
    {"St. John's", "America/St_Johns", 47.56, -52.71},
    {"Minneapolis", "America/Chicago", 44.98, -93.27},
    {"Madrid", "Europe/Madrid", 40.42, -3.70},
    {"Beijing", "Asia/Shanghai", 39.90, 116.40},
    {"Tokyo", "Asia/Tokyo", 35.68, 139.69},
    {"Tehran", "Asia/Tehran", 35.69, 51.39},
    {"Phoenix", "America/Phoenix", 33.45, -112.07},
    {"Cairo", "Africa/Cairo", 30.04, 31.24},
    {"Kathmandu", "Asia/Kathmandu", 27.72, 85.32},
    {"Kolkata", "Asia/Kolkata", 22.57, 88.36},
    {"Honolulu", "Pacific/Honolulu", 21.31, -157.86},
    {"Mexico City", "America/Mexico_City", 19.43, -99.13},
    {"Manila", "Asia/Manila", 14.60, 120.98},
    {"Lagos", "Africa/Lagos", 6.52, 3.38},
    {"Singapore", "Asia/Singapore", 1.35, 103.82},
    {"Tarawa", "Pacific/Tarawa", 1.45, 173.00},
    {"Quito", "America/Guayaquil", -0.18, -78.47},
    {"Nairobi", "Africa/Nairobi", -1.29, 36.82},
    {"Lima", "America/Lima", -12.05, -77.04},
    {"Pago Pago", "Pacific/Pago_Pago", -14.28, -170.70},
    {"Suva", "Pacific/Fiji", -18.14, 178.44},
    {"Nuku'alofa", "Pacific/Tongatapu", -21.14, -175.20},
    {"Rio de Janeiro", "America/Sao_Paulo", -22.91, -43.17},
    {"Eucla", "Australia/Eucla", -31.68, 128.88},
    {"Lord Howe", "Australia/Lord_Howe", -31.55, 159.08},
    {"Santiago", "America/Santiago", -33.45, -70.67},
    {"Sydney", "Australia/Sydney", -33.87, 151.21},
    {"Adelaide", "Australia/Adelaide", -34.93, 138.60},
    {"Auckland", "Pacific/Auckland", -36.85, 174.76},
    {"Hobart", "Australia/Hobart", -42.88, 147.33},
    {"Ushuaia", "America/Argentina/Ushuaia", -54.80, -68.30},
    {"Grytviken", "Atlantic/South_Georgia", -54.28, -36.51},
};

struct LocalDate {
    int year, month, day;
};

// Runs of consecutive days of a place: the days of the issue (clock
// changes, far zones, polar edges), the edges of polar day and night, and
// grazing passages.
struct DayRun {
    const char* place;
    LocalDate first;
    int days;
};

const DayRun kRuns[] = {
    {"Berlin", {2027, 3, 27}, 3},        {"Berlin", {2027, 10, 30}, 3},     {"New York", {2027, 11, 6}, 3},
    {"New York", {2027, 3, 13}, 3},      {"Los Angeles", {2027, 3, 13}, 3}, {"Kiritimati", {2027, 10, 30}, 4},
    {"Apia", {2027, 10, 30}, 4},         {"Chatham", {2027, 4, 3}, 3},      {"Chatham", {2027, 9, 25}, 3},
    {"Nuku'alofa", {2027, 1, 10}, 3},    {"Lord Howe", {2027, 4, 3}, 3},    {"Lord Howe", {2027, 10, 2}, 3},
    {"Longyearbyen", {2027, 2, 5}, 20},  {"Longyearbyen", {2027, 4, 10}, 20}, {"Longyearbyen", {2027, 8, 15}, 20},
    {"Longyearbyen", {2027, 10, 20}, 12}, {"Tromso", {2027, 1, 5}, 20},    {"Tromso", {2027, 5, 10}, 15},
    {"Tromso", {2027, 7, 18}, 15},       {"Tromso", {2027, 11, 22}, 10},   {"Utqiagvik", {2051, 1, 15}, 15},
    {"Utqiagvik", {2051, 11, 12}, 15},   {"McMurdo", {1986, 2, 15}, 15},   {"McMurdo", {1986, 4, 20}, 15},
    {"Vostok", {2006, 4, 25}, 20},       {"Kiruna", {1968, 12, 5}, 20},    {"Mawson", {2093, 6, 5}, 20},
    {"Murmansk", {2025, 11, 25}, 20},
    // Pairs of crossings a few minutes apart (the body a fraction of an arc
    // minute above the horizon at its highest or below it at its lowest).
    {"Kiruna", {2077, 12, 7}, 3},        {"Kiruna", {2004, 12, 30}, 3},    {"Tromso", {2089, 7, 23}, 3},
    {"Tromso", {2073, 11, 29}, 3},       {"Utqiagvik", {2033, 4, 18}, 3},  {"McMurdo", {2028, 8, 17}, 3},
    {"Murmansk", {2044, 6, 6}, 3},       {"Inuvik", {2062, 12, 4}, 3},     {"Inuvik", {1982, 2, 17}, 3},
};

// A day of a place, with the reference's answer.
struct DayCase {
    const SkyPlace* place;
    LocalDate date;
};

// `count` dates spread over 1950-2099, the same on every run.
std::vector<LocalDate> spreadDates(unsigned seed, int count) {
    std::vector<LocalDate> dates;
    unsigned state = seed * 2654435761u + 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const int year = 1950 + static_cast<int>(state >> 8) % 150;
        state = state * 1664525u + 1013904223u;
        const int month = 1 + static_cast<int>(state >> 8) % 12;
        state = state * 1664525u + 1013904223u;
        const int day = 1 + static_cast<int>(state >> 8) % 28;
        dates.push_back({year, month, day});
    }
    return dates;
}

LocalDate nextDate(LocalDate d) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int length = d.month == 2 && leap ? 29 : lengths[d.month - 1];
    if (++d.day > length) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

const SkyPlace& placeNamed(const std::string& name) {
    for (const SkyPlace& p : kPlaces)
        if (name == p.name) return p;
    std::abort();
}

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

bool referenceAvailable() { return std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") == 0; }

// The reference's answer lines to the request lines.
std::vector<std::string> askReference(const std::string& requests) {
    TemporaryDirectory directory;
    directory.writeFile("requests.txt", requests);
    const std::string command =
        "/usr/bin/python3 " QUILLMOOR_REFERENCE_SKY " < " + (directory.path() / "requests.txt").string() + " 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    pclose(pipe);
    return lines;
}

// One reference day: its window and, by name, its events and states.
struct ReferenceDay {
    double start = 0, end = 0;
    std::map<std::string, std::vector<double>> events;
    std::map<std::string, std::string> states;
    std::string disagree;  // PyEphem's own search against the crossings, where they differ
};

std::vector<double> julianDays(const std::string& list) {
    std::vector<double> days;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) days.push_back(std::stod(item));
    return days;
}

std::optional<ReferenceDay> parseDay(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    ReferenceDay day;
    if (!(words >> word) || word != "window" || !(words >> day.start >> day.end)) return std::nullopt;
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
        if (name == "sun" || name == "moon")
            day.states[name] = value;
        else if (name == "disagree")
            day.disagree = value;
        else
            day.events[name] = julianDays(value);
    }
    return day;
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

// A band of latitudes.
enum Band { UpTo60, From60To65, Beyond65 };
const char* const kBandNames[] = {"up to 60", "60 to 65", "beyond 65"};

Band bandOf(double latitude) {
    const double a = std::fabs(latitude);
    return a <= 60 ? UpTo60 : a <= 65 ? From60To65 : Beyond65;
}

// The p-th quantile of the values (0 < p <= 1; 1 is the largest), 0 of none.
double quantile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// The differences of one kind of event in one band.
struct Tally {
    std::vector<double> minutes;  // |engine - reference| of the events paired
    int missing = 0;              // reference events the engine has not within the pairing distance
    int extra = 0;                // engine events the reference has not
    int atEdge = 0;               // either, within a minute of the window's edge (the other day has it)
    int undecidable = 0;          // pairs on one side only, of a passage shallower than the theories agree
    std::vector<std::string> faults;

    double percentile(double p) const { return quantile(minutes, p); }
    double largest() const { return quantile(minutes, 1); }
};

constexpr double minutesPerDay = 1440;
// Events further apart than this are not the same event.
constexpr double pairingMinutes = 10;
// Beyond 65 degrees an event must be found this close.
constexpr double polarPairingMinutes = 3;

const char* const kEventKinds[] = {"sunrise", "sunset", "civil_dawn", "civil_dusk", "nautical_dawn",
                                   "nautical_dusk", "moonrise", "moonset", "upper_transit", "lower_transit"};

// The kinds of upward and downward crossings of one level.
const std::pair<const char*, const char*> kCrossingPairs[] = {
    {"sunrise", "sunset"}, {"civil_dawn", "civil_dusk"}, {"nautical_dawn", "nautical_dusk"}, {"moonrise", "moonset"}};

bool isTwilight(const std::string& kind) { return kind.find("dawn") != std::string::npos || kind.find("dusk") != std::string::npos; }

// The events of one kind that the engine and the reference do not share.
struct Unmatched {
    std::vector<double> missing, extra;  // Julian Days of the reference's, of the engine's
};

// Pairs the engine's events of a kind with the reference's, nearest first;
// events within a minute of the window's edge that the other side has not
// are counted apart (the neighbouring day has them).
Unmatched compare(const std::vector<double>& engine, const std::vector<double>& reference, const ReferenceDay& day,
                  double pairing, Tally& tally) {
    Unmatched unmatched;
    std::vector<bool> used(engine.size(), false);
    const auto nearEdge = [&](double t) {
        return std::min(std::fabs(t - day.start), std::fabs(t - day.end)) * minutesPerDay < 1;
    };
    for (double r : reference) {
        std::size_t best = engine.size();
        for (std::size_t i = 0; i < engine.size(); ++i)
            if (!used[i] && (best == engine.size() || std::fabs(engine[i] - r) < std::fabs(engine[best] - r))) best = i;
        if (best < engine.size() && std::fabs(engine[best] - r) * minutesPerDay <= pairing) {
            used[best] = true;
            tally.minutes.push_back(std::fabs(engine[best] - r) * minutesPerDay);
        } else if (nearEdge(r)) {
            ++tally.atEdge;
        } else {
            unmatched.missing.push_back(r);
        }
    }
    for (std::size_t i = 0; i < engine.size(); ++i) {
        if (used[i]) continue;
        if (nearEdge(engine[i]))
            ++tally.atEdge;
        else
            unmatched.extra.push_back(engine[i]);
    }
    return unmatched;
}

// How far the body passes beyond the level of an event kind at an instant,
// by the engine's theories, degrees (positive above).
double aboveLevel(const std::string& kind, const Observer& o, Instant at) {
    if (kind.rfind("moon", 0) == 0)
        return moonHorizontal(o, at).altitudeDegrees + horizonRefractionDegrees +
               moonSemiDiameterDegrees(apparentMoon(at).distanceKm);
    if (kind.rfind("civil", 0) == 0) return sunHorizontal(o, at).altitudeDegrees - civilTwilightDegrees;
    if (kind.rfind("nautical", 0) == 0) return sunHorizontal(o, at).altitudeDegrees - nauticalTwilightDegrees;
    return sunHorizontal(o, at).altitudeDegrees + horizonRefractionDegrees +
           sunSemiDiameterDegrees(apparentSun(at).distanceKm);
}

// The agreement of the two sides' positions (see the test of positions):
// a passage that goes beyond the level by less than this is a matter of
// the theories, not of the search, arc seconds.
constexpr double undecidableMoonSeconds = 10;
constexpr double undecidableSunSeconds = 2;
// The most minutes between the two crossings of such a passage.
constexpr double grazingPairMinutes = 8;

// Takes out of the unmatched upward and downward crossings of one body the
// pairs minutes apart whose passage beyond the level is shallower than the
// two sides' positions agree; returns how many pairs it took out.
int takeOutUndecidable(const std::string& kind, const Observer& o, const std::string& label, const char* side,
                       std::vector<double>& up, std::vector<double>& down) {
    const double limit = (kind.rfind("moon", 0) == 0 ? undecidableMoonSeconds : undecidableSunSeconds) / 3600;
    int pairs = 0;
    for (std::size_t i = 0; i < up.size();) {
        bool taken = false;
        for (std::size_t j = 0; j < down.size(); ++j) {
            if (std::fabs(up[i] - down[j]) * minutesPerDay > grazingPairMinutes) continue;
            const Instant middle{(up[i] + down[j]) / 2};
            const double beyond = aboveLevel(kind, o, middle);
            if (std::fabs(beyond) >= limit) continue;
            std::printf("  shallow passage: %s, a pair %.1f minutes apart %s, %.1f\" %s the level in the engine\n",
                        label.c_str(), std::fabs(up[i] - down[j]) * minutesPerDay, side, std::fabs(beyond) * 3600,
                        beyond > 0 ? "above" : "below");
            up.erase(up.begin() + static_cast<std::ptrdiff_t>(i));
            down.erase(down.begin() + static_cast<std::ptrdiff_t>(j));
            ++pairs;
            taken = true;
            break;
        }
        if (!taken) ++i;
    }
    return pairs;
}

void countFaults(const Unmatched& u, const std::string& label, Tally& tally) {
    tally.missing += static_cast<int>(u.missing.size());
    tally.extra += static_cast<int>(u.extra.size());
    char text[160];
    for (double t : u.missing) {
        std::snprintf(text, sizeof text, "%s: missing at JD %.6f", label.c_str(), t);
        tally.faults.push_back(text);
    }
    for (double t : u.extra) {
        std::snprintf(text, sizeof text, "%s: extra at JD %.6f", label.c_str(), t);
        tally.faults.push_back(text);
    }
}

std::string labelOf(const DayCase& c, const std::string& kind) {
    char text[120];
    std::snprintf(text, sizeof text, "%s %04d-%02d-%02d %s", c.place->name, c.date.year, c.date.month, c.date.day,
                  kind.c_str());
    return text;
}

void printFaults(const Tally& tally) {
    for (std::size_t i = 0; i < tally.faults.size() && i < 12; ++i) std::printf("    %s\n", tally.faults[i].c_str());
}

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

    std::map<std::pair<std::string, Band>, Tally> tallies;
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
        Tally upTo65 = tallies[{kind, UpTo60}];
        const Tally& next = tallies[{kind, From60To65}];
        upTo65.minutes.insert(upTo65.minutes.end(), next.minutes.begin(), next.minutes.end());
        upTo65.missing += next.missing;
        upTo65.extra += next.extra;
        upTo65.faults.insert(upTo65.faults.end(), next.faults.begin(), next.faults.end());
        EXPECT_LE(upTo65.percentile(0.95), 1.0);
        EXPECT_LE(upTo65.largest(), 2.0);
        EXPECT_EQ(upTo65.missing + upTo65.extra, 0);
        printFaults(upTo65);
        // Beyond: every event within 3 minutes, none extra.
        const Tally& polar = tallies[{kind, Beyond65}];
        EXPECT_EQ(polar.missing + polar.extra, 0);
        printFaults(polar);
    }
    EXPECT_EQ(stateFaults, 0);
}

}  // namespace

namespace {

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
