// The day at a glance as the data formats hold it, against PyEphem: civil
// and nautical dawn and dusk and the principal phases of the moon, for the
// preset place, a state and own places of a zone and of a fixed offset, from
// the equator to 60 degrees north and south, each over three months in a
// row (clock changes, white nights without a nautical dusk).
//
// The days are worked out as the table command works them out (the run plan,
// the day step, the glance beside it) and read back as instants: the local
// midnight of the day's record and the minutes after it, rounded to the
// minute. The reference (reference_sky.py, run by Debian's /usr/bin/python3)
// answers for the same local days of the zone whose clock the place keeps.
// Targets: every twilight the reference has in the day the records have too,
// within 1 minute, and no other; every principal phase once, within 1
// minute (the engine's 40 seconds at most and the rounding to the minute).
// Measured: twilight within 0.93 minutes (a civil dusk at Oslo in July, the
// sun skimming 6 degrees down), the phases within 0.65.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/places/place.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "platform/zones/system_time_zones.h"
#include "report/export_fields.h"
#include "testbed/quiet_hooks.h"
#include "tests/places/sky_reference.h"

namespace {

using skyReference::askReference;
using skyReference::minutesPerDay;
using skyReference::referenceAvailable;

constexpr double unixEpochJulianDay = 2440587.5;

struct GlancePlace {
    const char* name;
    RunPlace place;
    const char* referenceZone;  // the zone whose clock the place keeps on these days
    double latitude, longitude;  // as the run's observer stands
    CalendarDate first;
};

Place ownPlace(const char* name, double latitude, double longitude, const PlaceClock& clock) {
    return Place{name, latitude, longitude, clock};
}

std::vector<GlancePlace> glancePlaces() {
    // The places' clocks are read from it at each run.
    static const SystemTimeZones zones;
    return {
        // The fixed formula's position of the preset place, five hours behind
        // with the US rule since 2006: Indianapolis' clock.
        {"preset", PresetPlace{}, "America/Indiana/Indianapolis", 39.7, -(86 + 11 / 60.0), {5, 1, 2027}},
        // Minnesota at the centre of its time zone (38 N, 88 W), six hours
        // behind with the US rule, across the autumn change.
        {"Minnesota", StatePlace{"MN", StatePosition::ZoneCentre, StateRecord{"MN", "Minnesota", 94.19f, 46.21f, 6, 22}},
         "America/Chicago", 38, -88, {10, 15, 2027}},
        {"Duluth", ownPlace("Duluth", 46.78, -92.1, zoneClock("America/Chicago", zones)), "America/Chicago", 46.78,
         -92.1, {2, 20, 2028}},
        // White nights: no nautical dusk at midsummer.
        {"Oslo", ownPlace("Oslo", 59.91, 10.75, zoneClock("Europe/Oslo", zones)), "Europe/Oslo", 59.91, 10.75,
         {5, 20, 2026}},
        {"Sydney", ownPlace("Sydney", -33.87, 151.21, zoneClock("Australia/Sydney", zones)), "Australia/Sydney", -33.87,
         151.21, {3, 15, 2027}},
        {"Quito", ownPlace("Quito", -0.18, -78.47, zoneClock("America/Guayaquil", zones)), "America/Guayaquil", -0.18,
         -78.47, {9, 1, 2029}},
        // A fixed offset of five and a half hours.
        {"Delhi", ownPlace("Delhi", 28.61, 77.21, offsetClock(5.5, DaylightSavingRule::None)), "Asia/Kolkata", 28.61,
         77.21, {1, 1, 2030}},
    };
}

constexpr int daysAPlace = 92;

// The first of the lines, or nothing: what the reference said when it said
// too little.
std::string firstLine(const std::vector<std::string>& lines) { return lines.empty() ? std::string() : lines.front(); }

// The "NAME=JD,JD" words of an answer line, by name; "window" as its two
// numbers.
std::map<std::string, std::vector<double>> wordsOf(const std::string& line) {
    std::map<std::string, std::vector<double>> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word == "window") {
            double start = 0, end = 0;
            in >> start >> end;
            words["window"] = {start, end};
            continue;
        }
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        std::istringstream list(word.substr(equals + 1));
        std::string item;
        std::vector<double>& values = words[word.substr(0, equals)];
        while (std::getline(list, item, ','))
            if (!item.empty() && (std::isdigit(static_cast<unsigned char>(item[0])) != 0)) values.push_back(std::stod(item));
    }
    return words;
}

double julianDayOf(std::chrono::sys_seconds instant) {
    return unixEpochJulianDay + static_cast<double>(instant.time_since_epoch().count()) / 86400;
}

double julianDayOf(const DayRecord& record, int minutes) { return julianDayOf(utcInstant(record, minutes)); }

std::vector<DayRecord> recordsOf(const GlancePlace& p) {
    RunPlan plan;
    plan.place = p.place;
    plan.start = p.first;
    plan.lastDay = dateAfter(p.first, daysAPlace - 1);
    QuietHooks hooks;
    std::vector<DayRecord> records;
    walkPlanDays(
        plan, GlanceParts{true, true}, hooks, [](const ExportPlace&) {},
        [&](const DayRecord& record) { records.push_back(record); });
    return records;
}

// A rounded minute of the records against the reference's instants.
struct GlanceTally {
    double worstMinutes = 0;
    int compared = 0;
    int missing = 0;  // the reference's, not in the records
    int extra = 0;    // the records', not in the reference
};

// One event of the records against the reference's of the same kind in the
// same day: the nearest of them, within a minute.
void compareEvent(GlanceTally& tally, const std::optional<double>& ours, const std::vector<double>& reference,
                  const std::string& where) {
    if (!ours && reference.empty()) return;
    if (!ours) {
        ++tally.missing;
        ADD_FAILURE() << where << ": the reference has it at JD " << reference.front();
        return;
    }
    if (reference.empty()) {
        ++tally.extra;
        ADD_FAILURE() << where << ": only the records have it, at JD " << *ours;
        return;
    }
    double minutes = minutesPerDay;
    for (const double t : reference) minutes = std::min(minutes, std::fabs(*ours - t) * minutesPerDay);
    tally.worstMinutes = std::max(tally.worstMinutes, minutes);
    ++tally.compared;
    EXPECT_LE(minutes, 1.0) << where;
}

TEST(GlanceReferenceTest, TwilightAndPhasesAgreeWithPyEphem) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    GlanceTally twilight, phases;
    int windowsAlike = 0, days = 0;
    for (const GlancePlace& p : glancePlaces()) {
        SCOPED_TRACE(p.name);
        const std::vector<DayRecord> records = recordsOf(p);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(daysAPlace));
        std::string requests;
        for (const DayRecord& r : records) {
            char line[160];
            std::snprintf(line, sizeof line, "DAY %s %.6f %.6f %d %d %d\n", p.referenceZone, p.latitude, p.longitude,
                          r.year, r.month, r.day);
            requests += line;
        }
        const double first = julianDayOf(records.front(), 0), last = julianDayOf(records.back(), 1440);
        char phaseRequest[96];
        std::snprintf(phaseRequest, sizeof phaseRequest, "PHASES %.9f %.9f\n", first, last);
        requests += phaseRequest;
        const std::vector<std::string> answers = askReference(requests);
        ASSERT_EQ(answers.size(), records.size() + 1) << firstLine(answers);

        for (std::size_t i = 0; i < records.size(); ++i) {
            const DayRecord& r = records[i];
            const std::string day = p.name + std::string(" ") + isoDate(r);
            std::map<std::string, std::vector<double>> reference = wordsOf(answers[i]);
            ASSERT_EQ(reference["window"].size(), 2u) << answers[i];
            // The records' day is the local day of the clock the place keeps:
            // the reference's window, but for a change of the clock, where
            // the record keeps its noon's offset all day.
            const double start = julianDayOf(r, 0);
            const bool alike = std::fabs(start - reference["window"][0]) * minutesPerDay < 0.01;
            windowsAlike += alike;
            ++days;
            if (!alike) continue;
            ASSERT_TRUE(r.glance.civil && r.glance.nautical) << day;
            const auto at = [&](const std::optional<ClockMinute>& time) {
                return time ? std::optional<double>(julianDayOf(utcInstant(r, *time))) : std::nullopt;
            };
            compareEvent(twilight, at(r.glance.civil->dawn), reference["civil_dawn"], day + " civil dawn");
            compareEvent(twilight, at(r.glance.civil->dusk), reference["civil_dusk"], day + " civil dusk");
            compareEvent(twilight, at(r.glance.nautical->dawn), reference["nautical_dawn"], day + " nautical dawn");
            compareEvent(twilight, at(r.glance.nautical->dusk), reference["nautical_dusk"], day + " nautical dusk");
        }

        // The phases: each of the reference's once, on the day whose window
        // holds it, by its name.
        std::map<std::string, std::vector<double>> reference = wordsOf(answers.back());
        const char* names[] = {"new", "first", "full", "last"};
        int referenceCount = 0, ours = 0;
        for (const DayRecord& r : records)
            if (r.glance.moon->phase) {
                ++ours;
                const std::vector<double>& same = reference[names[static_cast<int>(r.glance.moon->phase->phase)]];
                std::vector<double> nearest;
                const double instant = julianDayOf(utcInstant(r, r.glance.moon->phase->time));
                for (double t : same)
                    if (std::fabs(t - instant) < 1) nearest.push_back(t);
                compareEvent(phases, instant, nearest, p.name + std::string(" phase on ") + isoDate(r));
            }
        for (const char* name : names) referenceCount += static_cast<int>(reference[name].size());
        EXPECT_EQ(ours, referenceCount);
    }
    std::printf("twilight: %d compared, largest %.2f minutes; principal phases: %d compared, largest %.2f minutes; "
                "%d of %d days in the reference's window\n",
                twilight.compared, twilight.worstMinutes, phases.compared, phases.worstMinutes, windowsAlike, days);
    EXPECT_GT(twilight.compared, 2000);
    EXPECT_GT(phases.compared, 20);
    EXPECT_GT(windowsAlike, days - 20);
}

}  // namespace
