// tests/places/sky_reference.h: what the tests against PyEphem share: the
// places and days asked for, the reference (reference_sky.py, run by
// Debian's /usr/bin/python3) and its answers, and the tallies of the
// differences by kind of event and band of latitude.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro/sky/apparent_place.h"
#include "astro/sky/sky_events.h"
#include "astro/sky/sky_time.h"
#include "testbed/test_platform.h"

namespace skyReference {

using namespace sky;

// The places and the days asked for.

struct SkyPlace {
    const char* name;
    const char* zone;
    double latitude, longitude;
};

// The places first, then a spread over latitudes, zones and the
// date line.
inline const SkyPlace kPlaces[] = {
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

inline const DayRun kRuns[] = {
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

// `count` dates spread over 1950-2099, the same on every run.
inline std::vector<LocalDate> spreadDates(unsigned seed, int count) {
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

inline LocalDate nextDate(LocalDate d) {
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

inline const SkyPlace& placeNamed(const std::string& name) {
    for (const SkyPlace& p : kPlaces)
        if (name == p.name) return p;
    std::abort();
}

// The reference and its answers.

inline bool referenceAvailable() { return std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") == 0; }

// The reference's answer lines to the request lines.
inline std::vector<std::string> askReference(const std::string& requests) {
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

// One reference day: its window and, by name, its events and states; for
// a LOCALDAY request also the UTC offset of the zone's clock at each event
// (minutes, by the event's name).
struct ReferenceDay {
    double start = 0, end = 0;
    std::map<std::string, std::vector<double>> events;
    std::map<std::string, std::vector<double>> offsets;
    std::map<std::string, std::string> states;
    std::string disagree;  // PyEphem's own search against the crossings, where they differ
};

inline std::vector<double> julianDays(const std::string& list) {
    std::vector<double> days;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) days.push_back(std::stod(item));
    return days;
}

inline std::optional<ReferenceDay> parseDay(const std::string& line) {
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
        else if (name.rfind("offset.", 0) == 0)
            day.offsets[name.substr(7)] = julianDays(value);
        else
            day.events[name] = julianDays(value);
    }
    return day;
}

// A band of latitudes.
enum Band { UpTo60, From60To65, Beyond65 };
inline const char* const kBandNames[] = {"up to 60", "60 to 65", "beyond 65"};

inline Band bandOf(double latitude) {
    const double a = std::fabs(latitude);
    return a <= 60 ? UpTo60 : a <= 65 ? From60To65 : Beyond65;
}

// The p-th quantile of the values (0 < p <= 1; 1 is the largest), 0 of none.
inline double quantile(std::vector<double> values, double p) {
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

// The tallies of each kind of event in each band.
using Tallies = std::map<std::pair<std::string, Band>, Tally>;

// A kind's tallies up to 65 degrees as one.
inline Tally upTo65Of(Tallies& tallies, const std::string& kind) {
    Tally merged = tallies[{kind, UpTo60}];
    const Tally& next = tallies[{kind, From60To65}];
    merged.minutes.insert(merged.minutes.end(), next.minutes.begin(), next.minutes.end());
    merged.missing += next.missing;
    merged.extra += next.extra;
    merged.faults.insert(merged.faults.end(), next.faults.begin(), next.faults.end());
    return merged;
}

// Events further apart than this are not the same event.
inline constexpr double pairingMinutes = 10;
// Beyond 65 degrees an event must be found this close.
inline constexpr double polarPairingMinutes = 3;

// The events of one kind that the engine and the reference do not share,
// and those they do.
struct Unmatched {
    std::vector<double> missing, extra;  // Julian Days of the reference's, of the engine's
    std::vector<std::pair<std::size_t, std::size_t>> paired;  // indices of the reference's and the engine's
};

// Pairs the engine's events of a kind with the reference's, nearest first;
// events within a minute of the window's edge that the other side has not
// are counted apart (the neighbouring day has them). A difference within
// `allowanceMinutes` counts as none: an engine event stands for the span of
// that many minutes either side of it (a shown minute, 0.5 either side of
// its middle).
inline Unmatched compare(const std::vector<double>& engine, const std::vector<double>& reference, const ReferenceDay& day,
                  double pairing, Tally& tally, double allowanceMinutes = 0) {
    Unmatched unmatched;
    std::vector<bool> used(engine.size(), false);
    const auto nearEdge = [&](double t) {
        return std::min(std::fabs(t - day.start), std::fabs(t - day.end)) * minutesPerDay < 1;
    };
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const double r = reference[k];
        std::size_t best = engine.size();
        for (std::size_t i = 0; i < engine.size(); ++i)
            if (!used[i] && (best == engine.size() || std::fabs(engine[i] - r) < std::fabs(engine[best] - r))) best = i;
        if (best < engine.size() && std::fabs(engine[best] - r) * minutesPerDay <= pairing + allowanceMinutes) {
            used[best] = true;
            unmatched.paired.emplace_back(k, best);
            tally.minutes.push_back(std::max(0.0, std::fabs(engine[best] - r) * minutesPerDay - allowanceMinutes));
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
inline double aboveLevel(const std::string& kind, const Observer& o, Instant at) {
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
inline constexpr double undecidableMoonSeconds = 10;
inline constexpr double undecidableSunSeconds = 2;
// The most minutes between the two crossings of such a passage.
inline constexpr double grazingPairMinutes = 8;

// Takes out of the unmatched upward and downward crossings of one body the
// pairs minutes apart whose passage beyond the level is shallower than the
// two sides' positions agree; returns how many pairs it took out.
inline int takeOutUndecidable(const std::string& kind, const Observer& o, const std::string& label, const char* side,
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

inline void countFaults(const Unmatched& u, const std::string& label, Tally& tally) {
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

// "Berlin 2027-03-28 moonrise".
inline std::string labelOf(const SkyPlace& place, LocalDate date, const std::string& kind) {
    char text[120];
    std::snprintf(text, sizeof text, "%s %04d-%02d-%02d %s", place.name, date.year, date.month, date.day, kind.c_str());
    return text;
}

inline void printFaults(const Tally& tally) {
    for (std::size_t i = 0; i < tally.faults.size() && i < 12; ++i) std::printf("    %s\n", tally.faults[i].c_str());
}

// The targets up to 65 degrees: the 95th percentile at most 1.0 minute, the
// largest at most 2.0, none missing or extra; the faults listed.
inline void expectUpTo65Targets(const Tally& upTo65) {
    EXPECT_LE(upTo65.percentile(0.95), 1.0);
    EXPECT_LE(upTo65.largest(), 2.0);
    EXPECT_EQ(upTo65.missing + upTo65.extra, 0);
    printFaults(upTo65);
}

}  // namespace skyReference
