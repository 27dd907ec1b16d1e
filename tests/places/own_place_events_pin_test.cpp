// An own place's events over two years (2026 and 2027) at four places (far
// north, the equator, the south, mid-latitudes) against the same days as
// an earlier build of the program worked them out (own_place_events.txt):
// the sun's rises and sets, the moon's rises, sets and transits, civil and
// nautical dawn and dusk and the principal phases, each kept to the minute
// on at least 99.5 in 100 and none off by more than a minute, none missing
// and none new. It pins the sky engine's results where its ways of working
// change (how positions are made, shared and interpolated).
//
// The file has a line per place and day: the place, the date, and each event
// as KIND=MINUTES, minutes after 0h UT of the date (the clock's reading less
// its offset at the instant). With QUILLMOOR_WRITE_OWN_PLACE_EVENTS=FILE the
// test writes the days as this build works them out into FILE instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/places/place.h"
#include "app/plan_days.h"
#include "app/run_plan.h"
#include "platform/zones/system_time_zones.h"
#include "report/day_record.h"
#include "report/export_fields.h"
#include "testbed/quiet_hooks.h"

namespace {

struct PinnedPlace {
    const char* name;
    const char* zone;
    double latitude, longitude;
};

constexpr PinnedPlace pinnedPlaces[] = {
    {"Tromso", "Europe/Oslo", 69.65, 18.96},             // polar day and night
    {"Quito", "America/Guayaquil", -0.18, -78.47},       // the equator
    {"Hobart", "Australia/Hobart", -42.88, 147.33},      // the south, its summer time across the new year
    {"Duluth", "America/Chicago", 46.78, -92.1},         // mid-latitudes
};

constexpr CalendarDate firstDay{1, 1, 2026};
constexpr CalendarDate lastDay{12, 31, 2027};

// One event: its kind, and minutes after 0h UT of the run's first day.
using Event = std::pair<std::string, long>;
// The events of a place's days, by place and kind, each kind's in time order.
using EventsByKind = std::map<std::string, std::vector<long>>;

// A day's events as the file's line holds them: minutes after 0h UT of the
// date.
struct DayLine {
    std::string place, date;
    std::vector<std::pair<std::string, int>> events;
};

int utcMinutes(ClockMinute time) { return time.minutes - time.utcOffsetMinutes; }

DayLine lineOf(const char* place, const DayRecord& r) {
    DayLine line{place, isoDate(r), {}};
    const auto addAll = [&](const char* kind, const ClockMinutes& times) {
        for (const ClockMinute& t : times) line.events.emplace_back(kind, utcMinutes(t));
    };
    const auto addOne = [&](const char* kind, const std::optional<ClockMinute>& time) {
        if (time) line.events.emplace_back(kind, utcMinutes(*time));
    };
    if (r.ownPlaceTimes) {
        const OwnPlaceTimes& times = *r.ownPlaceTimes;
        addAll("sunrise", times.sunrises);
        addAll("sunset", times.sunsets);
        addAll("moonrise", times.moonrises);
        addAll("moonset", times.moonsets);
        addAll("upper", times.upperTransits);
        addAll("lower", times.lowerTransits);
    }
    for (const auto& [kind, twilight] : {std::pair{"civil", &r.glance.civil}, std::pair{"nautical", &r.glance.nautical}})
        if (*twilight) {
            addOne((std::string(kind) + "-dawn").c_str(), (*twilight)->dawn);
            addOne((std::string(kind) + "-dusk").c_str(), (*twilight)->dusk);
        }
    if (r.glance.moon && r.glance.moon->phase) addOne("phase", r.glance.moon->phase->time);
    return line;
}

std::vector<DayLine> daysOfThisBuild() {
    static const SystemTimeZones zones;
    std::vector<DayLine> lines;
    for (const PinnedPlace& p : pinnedPlaces) {
        RunPlan plan;
        plan.place = Place{p.name, p.latitude, p.longitude, zoneClock(p.zone, zones)};
        plan.start = firstDay;
        plan.lastDay = lastDay;
        plan.withMoonset = true;
        QuietHooks hooks;
        walkPlanDays(
            plan, GlanceParts{true, true}, hooks, [](const ExportPlace&) {},
            [&](const DayRecord& record) { lines.push_back(lineOf(p.name, record)); });
    }
    return lines;
}

std::string textOf(const DayLine& line) {
    std::string text = line.place + " " + line.date;
    for (const auto& [kind, minutes] : line.events) text += " " + kind + "=" + std::to_string(minutes);
    return text;
}

DayLine parsed(const std::string& text) {
    std::istringstream in(text);
    DayLine line;
    in >> line.place >> line.date;
    std::string word;
    while (in >> word) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        line.events.emplace_back(word.substr(0, equals), std::stoi(word.substr(equals + 1)));
    }
    return line;
}

// The days from the date "YYYY-MM-DD" to the run's first.
long daysFromFirst(const std::string& date) {
    const int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(5, 2)), day = std::stoi(date.substr(8, 2));
    using namespace std::chrono;
    const sys_days at{std::chrono::year{year} / month / day};
    const sys_days first{std::chrono::year{firstDay.year} / firstDay.month / firstDay.day};
    return (at - first).count();
}

std::map<std::string, EventsByKind> eventsOf(const std::vector<DayLine>& lines) {
    std::map<std::string, EventsByKind> events;
    for (const DayLine& line : lines)
        for (const auto& [kind, minutes] : line.events)
            events[line.place][kind].push_back(daysFromFirst(line.date) * 1440 + minutes);
    for (auto& [place, kinds] : events)
        for (auto& [kind, times] : kinds) std::sort(times.begin(), times.end());
    return events;
}

std::vector<DayLine> pinnedDays() {
    std::ifstream in(QUILLMOOR_OWN_PLACE_EVENTS);
    std::vector<DayLine> lines;
    for (std::string text; std::getline(in, text);)
        if (!text.empty()) lines.push_back(parsed(text));
    return lines;
}

TEST(OwnPlaceEventsPin, TwoYearsAtFourPlacesKeepTheirMinutes) {
    const std::vector<DayLine> now = daysOfThisBuild();
    if (const char* path = std::getenv("QUILLMOOR_WRITE_OWN_PLACE_EVENTS")) {
        std::ofstream out(path);
        for (const DayLine& line : now) out << textOf(line) << '\n';
        GTEST_SKIP() << "wrote " << path;
    }
    const std::vector<DayLine> pinned = pinnedDays();
    ASSERT_EQ(pinned.size(), now.size()) << "the pinned file has a line for every place and day";
    const std::map<std::string, EventsByKind> before = eventsOf(pinned), after = eventsOf(now);
    int events = 0, sameMinute = 0;
    for (const auto& [place, kinds] : before)
        for (const auto& [kind, times] : kinds) {
            const auto found = after.find(place);
            const std::vector<long> none;
            const std::vector<long>& moved =
                found != after.end() && found->second.count(kind) != 0 ? found->second.at(kind) : none;
            ASSERT_EQ(moved.size(), times.size()) << place << " " << kind << ": as many as before";
            for (std::size_t i = 0; i < times.size(); ++i) {
                ++events;
                const long shift = moved[i] - times[i];
                sameMinute += shift == 0;
                EXPECT_LE(std::labs(shift), 1) << place << " " << kind << " at minute " << times[i]
                                               << " of the run moved by " << shift << " minutes";
            }
        }
    for (const auto& [place, kinds] : after)
        for (const auto& [kind, times] : kinds)
            EXPECT_TRUE(before.count(place) != 0 && before.at(place).count(kind) != 0) << place << " " << kind << " is new";
    EXPECT_GT(events, 4 * 730 * 8);
    EXPECT_GE(sameMinute, 0.995 * events) << sameMinute << " of " << events << " events keep their minute";
}

}  // namespace
