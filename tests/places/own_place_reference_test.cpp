// An own place's shown times against PyEphem, through a run's own steps.
//
// Each place of the reference table (67 places, from the equator to 78
// degrees north and south, half- and quarter-hour zones, southern summer
// time, zones without daylight saving, clocks far from their meridian, both
// sides of the date line) is set up as a run sets up a place of the user's
// own (setUpRun with its zone from the machine's time-zone database; two
// more by a fixed UTC offset, -6 hours with the United States' rule and +5.5
// without one, beside the zones that have kept those clocks), and walks of
// consecutive days are computed as the exports compute them
// (walkDays and dayRecordOf): three days at each of 30 dates spread over
// 1950-2099, the three days around up to 12 changes of the place's clock in
// those years, and the runs of the engine's own test (the days, the
// edges of polar day and night, grazing passages). PyEphem (reference_sky.py)
// gives each local day by the zone's clock as Python's zoneinfo keeps it,
// its events in that window and the clock's offset at each.
//
// Each shown time is a truncated minute at the offset shown beside it: the
// span of Universal Time it stands for is compared with the reference's
// instant (0 inside it). Up to 65 degrees every kind's 95th percentile at
// most 1.0 and its largest at most 2.0 minutes, no event missing, none
// extra, none with another offset than the zone's at its instant (so none on
// the wrong date, none lost or doubled on a change day or a far-zone day);
// beyond 65 degrees every event within 3 minutes, none missing or extra, and
// every day's states of the sun and the moon those of the reference. The
// periods: every major one at a transit less the day's solar-lunar offset
// and every minor one midway between two transits less it, each in the slot
// its clock time names, on the days inside a walk (whose neighbours' transits
// are known). A pair of crossings of a passage shallower than the two
// theories agree is counted apart, as in the engine's test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/places/place.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "astro/sky/sky_time.h"
#include "platform/unattended_platform.h"
#include "platform/zones/system_time_zones.h"
#include "report/day_series.h"
#include "session/session.h"
#include "tests/places/sky_reference.h"

namespace {

using namespace skyReference;

// Consecutive days at a place, with the clock its run is given.
struct Walk {
    const SkyPlace* place;
    const PlaceClock* clock;
    LocalDate first;
    int days;
};

// Places given by a fixed UTC offset and a daylight-saving rule, each beside
// the zone that has kept that clock since `since` (the reference's clock).
struct OffsetPlace {
    SkyPlace place;
    double utcOffsetHours;
    DaylightSavingRule rule;
    int since;
};
const OffsetPlace kOffsetPlaces[] = {
    {{"Chicago by the US rule", "America/Chicago", 41.88, -87.63}, -6, DaylightSavingRule::Us, 1987},
    {{"Kolkata by its offset", "Asia/Kolkata", 22.57, 88.36}, 5.5, DaylightSavingRule::None, 1950},
};

constexpr int spreadWalksPerPlace = 30;
constexpr int daysOfAWalk = 3;
constexpr int changesPerPlace = 12;
constexpr double hoursPerDay = 24;
// A place whose clock is this far from its longitude's time is a far-zone
// place on that day.
constexpr double farZoneHours = 2;

// The date a day number (1 January 1980 = 102209) counts.
LocalDate dateOfDayNumber(double dayNumber) {
    constexpr double unixEpochDayNumber = 102209 - 3652;
    const auto days = static_cast<int>(std::floor(dayNumber - unixEpochDayNumber));
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

LocalDate dayBefore(LocalDate d) {
    const CalendarDate before = dateAfter(CalendarDate{d.month, d.day, d.year}, -1);
    return {before.year, before.month, before.day};
}

// The local dates of up to `count` changes of the clock from `since` to
// 2099, spread over its changes.
std::vector<LocalDate> changeDates(const PlaceClock& clock, int count, int since = 1950) {
    std::vector<LocalDate> changes;
    const std::vector<ClockPeriod> periods = zoneClockPeriods(clock, firstClockYear, lastClockYear);
    const auto offset = [](const ClockPeriod& p) { return p.daylightHours - p.hoursBehind; };
    for (std::size_t i = 1; i < periods.size(); ++i) {
        if (offset(periods[i]) == offset(periods[i - 1])) continue;
        const LocalDate date = dateOfDayNumber(periods[i].startDayNumber + offset(periods[i]) / hoursPerDay);
        if (date.year >= since && date.year <= 2099) changes.push_back(date);
    }
    if (static_cast<int>(changes.size()) <= count) return changes;
    std::vector<LocalDate> spread;
    spread.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) spread.push_back(changes[changes.size() * static_cast<std::size_t>(k) / count]);
    return spread;
}

// The walks at the places of the table with their zones' clocks, and at the
// offset places with theirs.
std::vector<Walk> walksOf(const std::map<std::string, PlaceClock>& clocks, const std::vector<PlaceClock>& offsetClocks) {
    std::vector<Walk> walks;
    unsigned seed = 101;
    const auto walksAt = [&](const SkyPlace& p, const PlaceClock& clock, int since) {
        for (const LocalDate& d : spreadDates(seed++, spreadWalksPerPlace))
            if (d.year >= since) walks.push_back({&p, &clock, d, daysOfAWalk});
        for (const LocalDate& d : changeDates(clocks.at(p.zone), changesPerPlace, since))
            walks.push_back({&p, &clock, dayBefore(d), daysOfAWalk});
    };
    for (const SkyPlace& p : kPlaces) walksAt(p, clocks.at(p.zone), 1950);
    for (std::size_t k = 0; k < std::size(kOffsetPlaces); ++k)
        walksAt(kOffsetPlaces[k].place, offsetClocks[k], kOffsetPlaces[k].since);
    for (const DayRun& run : kRuns) {
        const SkyPlace& p = placeNamed(run.place);
        walks.push_back({&p, &clocks.at(p.zone), run.first, run.days});
    }
    return walks;
}

// The session of a run at the place, with its moonsets.
// The run of the walk's days: the zone's clock is read for their years.
SessionState runAt(const Walk& w) {
    ForwardingPrinter printer([](std::string_view) {});
    UnattendedPlatform unattended(printer);
    RunPlan plan;
    plan.period = ReportPeriod::Weekly;
    plan.place = Place{"Reference place", w.place->latitude, w.place->longitude, *w.clock};
    plan.start = {w.first.month, w.first.day, w.first.year};
    plan.lastDay = dateAfter(plan.start, w.days);
    plan.withMoonset = true;
    SessionState session;
    setUpRun(session, unattended.platform(), plan);
    return session;
}

// One computed day: its record and its solar-lunar offset.
struct ComputedDay {
    DayRecord record;
    DayResult result;
    double solunarOffsetHours = 0;
};

std::vector<ComputedDay> walk(SessionState& session, const Walk& w) {
    std::vector<ComputedDay> days;
    double offset = 0;
    walkDays(
        session, w.first.year, w.first.month, w.first.day, w.days,
        [&](int, int) { offset = session.loop.solunarOffsetHours; },
        [&](const DayResult& result) { days.push_back({dayRecordOf(result), result, offset}); });
    return days;
}

// The Julian Day of a date's 0h UT.
double julianDayOf(const DayRecord& r) { return sky::instantFromCalendar(r.year, r.month, r.day, 0).julianDayUt; }

// The middle of the span of Universal Time a shown time stands for.
double middleOf(const DayRecord& r, const ClockMinute& t) {
    return julianDayOf(r) + (t.minutes + 0.5 - t.utcOffsetMinutes) / minutesPerDay;
}

// A shown minute stands for half a minute either side of its middle.
constexpr double shownMinuteAllowance = 0.5;

// The reference's names of the kinds of event and the record's lists.
struct EventKind {
    const char* name;
    ClockMinutes OwnPlaceTimes::*shown;
};
constexpr EventKind kKinds[] = {
    {"sunrise", &OwnPlaceTimes::sunrises},         {"sunset", &OwnPlaceTimes::sunsets},
    {"moonrise", &OwnPlaceTimes::moonrises},       {"moonset", &OwnPlaceTimes::moonsets},
    {"upper_transit", &OwnPlaceTimes::upperTransits}, {"lower_transit", &OwnPlaceTimes::lowerTransits},
};
const char* const kPeriodKinds[] = {"major_period", "minor_period"};

std::string sunStateName(SunDayState s) {
    return s == SunDayState::Normal ? "normal" : s == SunDayState::PolarDay ? "polar_day" : "polar_night";
}
std::string moonStateName(MoonDayState s) {
    return s == MoonDayState::Crosses ? "crosses" : s == MoonDayState::UpAllDay ? "up" : "down";
}

LocalDate dateOf(const DayRecord& r) { return {r.year, r.month, r.day}; }

// What the tallies add up beside the differences.
struct Counts {
    int days = 0, changeDays = 0, farZoneDays = 0;
    int changeDayEvents = 0, farZoneDayEvents = 0;
    int changeDayFaults = 0, farZoneDayFaults = 0;
    int wrongOffsets = 0, stateFaults = 0, textFaults = 0;
};

// The periods a day must have from the reference's transits around it:
// by slot, the centre (a Julian Day) of the first period of its kind whose
// centre falls in the day.
std::array<std::optional<double>, 4> expectedPeriods(const std::vector<double>& transits,
                                                      const std::array<double, 3>& offsetHours, const ReferenceDay& day) {
    // The zone's clock over the day: pairs of an instant and the offset from it on.
    const std::vector<double>& clock = day.events.at("clock");
    const auto offsetAt = [&](double t) {
        double offset = clock[1];
        for (std::size_t k = 2; k + 1 < clock.size(); k += 2)
            if (t >= clock[k]) offset = clock[k + 1];
        return offset;
    };
    std::array<std::optional<double>, 4> slots;
    const auto place = [&](double centre, bool major) {
        if (centre < day.start || centre >= day.end) return;
        const double localDays = centre + offsetAt(centre) / minutesPerDay + 0.5;  // from the local midnight of its date
        const bool afternoon = localDays - std::floor(localDays) >= 0.5;
        const PeriodSlot slot = major ? (afternoon ? PeriodSlot::MajorPm : PeriodSlot::MajorAm)
                                      : (afternoon ? PeriodSlot::MinorPm : PeriodSlot::MinorAm);
        std::optional<double>& held = slots[static_cast<std::size_t>(slot)];
        if (!held) held = centre;
    };
    // Each moment with the offset of the date it falls on.
    const auto offsetDaysAt = [&](double moment) {
        const std::size_t date = moment < day.start ? 0 : (moment >= day.end ? 2 : 1);
        return offsetHours[date] / hoursPerDay;
    };
    for (std::size_t i = 0; i < transits.size(); ++i) {
        if (i > 0) {
            const double midway = (transits[i - 1] + transits[i]) / 2;
            place(midway - offsetDaysAt(midway), false);
        }
        place(transits[i] - offsetDaysAt(transits[i]), true);
    }
    return slots;
}

bool isMajorSlot(std::size_t slot) {
    return slot == static_cast<std::size_t>(PeriodSlot::MajorAm) || slot == static_cast<std::size_t>(PeriodSlot::MajorPm);
}

TEST(OwnPlaceReferenceTest, ShownTimesAgreeWithPyEphemAtTheZonesClock) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    const SystemTimeZones zones;
    std::map<std::string, PlaceClock> clocks;
    for (const SkyPlace& p : kPlaces)
        if (!clocks.count(p.zone)) clocks.emplace(p.zone, zoneClock(p.zone, zones));
    std::vector<PlaceClock> offsetClocks;
    for (const OffsetPlace& p : kOffsetPlaces) {
        if (!clocks.count(p.place.zone)) clocks.emplace(p.place.zone, zoneClock(p.place.zone, zones));
        offsetClocks.push_back(offsetClock(p.utcOffsetHours, p.rule));
    }
    const std::vector<Walk> walks = walksOf(clocks, offsetClocks);

    // Every walk's days, computed as the exports compute them.
    std::vector<std::vector<ComputedDay>> computed;
    std::ostringstream requests;
    for (const Walk& w : walks) {
        SessionState session = runAt(w);
        computed.push_back(walk(session, w));
        for (const ComputedDay& d : computed.back())
            requests << "LOCALDAY " << w.place->zone << ' ' << w.place->latitude << ' ' << w.place->longitude << ' '
                     << d.record.year << ' ' << d.record.month << ' ' << d.record.day << '\n';
    }
    const std::vector<std::string> answers = askReference(requests.str());
    std::size_t dayCount = 0;
    for (const auto& days : computed) dayCount += days.size();
    ASSERT_EQ(answers.size(), dayCount) << "the reference did not answer every day: "
                                        << (answers.empty() ? "" : answers.front());

    Tallies tallies;
    Counts counts;
    std::size_t answer = 0;
    for (std::size_t w = 0; w < walks.size(); ++w) {
        const SkyPlace& place = *walks[w].place;
        const Observer observer{place.latitude, place.longitude};
        const Band band = bandOf(place.latitude);
        std::vector<ReferenceDay> reference;
        for (std::size_t i = 0; i < computed[w].size(); ++i) {
            const std::optional<ReferenceDay> day = parseDay(answers[answer++]);
            ASSERT_TRUE(day.has_value()) << answers[answer - 1];
            reference.push_back(*day);
        }
        // The walk's transits in time order.
        std::vector<double> transits;
        for (const ReferenceDay& day : reference)
            for (const char* kind : {"upper_transit", "lower_transit"})
                transits.insert(transits.end(), day.events.at(kind).begin(), day.events.at(kind).end());
        std::sort(transits.begin(), transits.end());

        for (std::size_t i = 0; i < computed[w].size(); ++i) {
            const ComputedDay& day = computed[w][i];
            const DayRecord& r = day.record;
            const ReferenceDay& ref = reference[i];
            ASSERT_TRUE(r.ownPlaceTimes.has_value());
            const OwnPlaceTimes& own = *r.ownPlaceTimes;
            ++counts.days;
            const bool changeDay = std::fabs((ref.end - ref.start) * hoursPerDay - hoursPerDay) > 0.01;
            const bool farZone = std::fabs(r.utcOffsetMinutes / 60.0 - place.longitude / 15) > farZoneHours;
            counts.changeDays += changeDay;
            counts.farZoneDays += farZone;
            int faultsBefore = 0;
            for (const auto& [key, tally] : tallies) faultsBefore += tally.missing + tally.extra;
            const int offsetsBefore = counts.wrongOffsets;

            std::map<std::string, Unmatched> unmatched;
            std::map<std::string, std::vector<ClockMinute>> shownOf;
            for (const EventKind& kind : kKinds) {
                const ClockMinutes& shown = own.*kind.shown;
                std::vector<double> middles;
                for (const ClockMinute& t : shown) {
                    middles.push_back(middleOf(r, t));
                    shownOf[kind.name].push_back(t);
                }
                if (changeDay) counts.changeDayEvents += shown.size();
                if (farZone) counts.farZoneDayEvents += shown.size();
                const double pairing = band == Beyond65 ? polarPairingMinutes : pairingMinutes;
                Tally& tally = tallies[{kind.name, band}];
                unmatched[kind.name] =
                    compare(middles, ref.events.at(kind.name), ref, pairing, tally, shownMinuteAllowance);
                for (const auto& [k, e] : unmatched[kind.name].paired) {
                    if (shownOf[kind.name][e].utcOffsetMinutes == static_cast<int>(ref.offsets.at(kind.name)[k])) continue;
                    ++counts.wrongOffsets;
                    tally.faults.push_back(labelOf(place, dateOf(r), kind.name) + ": shown at offset " +
                                           std::to_string(shownOf[kind.name][e].utcOffsetMinutes) + ", the zone's " +
                                           std::to_string(static_cast<int>(ref.offsets.at(kind.name)[k])));
                }
            }
            std::map<std::string, int> undecidable;
            for (const auto& [up, down] : {std::pair{"sunrise", "sunset"}, std::pair{"moonrise", "moonset"}}) {
                Unmatched& u = unmatched[up];
                Unmatched& d = unmatched[down];
                const std::string label = labelOf(place, dateOf(r), up);
                const int pairs = takeOutUndecidable(up, observer, label, "in the reference only", u.missing, d.missing) +
                                  takeOutUndecidable(up, observer, label, "shown only", u.extra, d.extra);
                tallies[{up, band}].undecidable += pairs;
                tallies[{down, band}].undecidable += pairs;
                undecidable[up] = pairs;
            }
            for (const EventKind& kind : kKinds)
                countFaults(unmatched[kind.name], labelOf(place, dateOf(r), kind.name), tallies[{kind.name, band}]);

            // The states, and the tables' texts of a day without an event.
            const bool sunRight = sunStateName(own.sun) == ref.states.at("sun") || undecidable["sunrise"] > 0;
            const bool moonRight = moonStateName(own.moon) == ref.states.at("moon") || undecidable["moonrise"] > 0;
            if (!sunRight || !moonRight) {
                ++counts.stateFaults;
                ADD_FAILURE() << labelOf(place, dateOf(r), "") << "states: sun " << sunStateName(own.sun) << " moon "
                              << moonStateName(own.moon) << ", reference " << ref.states.at("sun") << ' '
                              << ref.states.at("moon");
            }
            const bool neverCrosses = day.result.moonrise.kind == MoonEventKind::NeverCrosses;
            if (neverCrosses != (own.moon != MoonDayState::Crosses) || r.sunrise.has_value() != !own.sunrises.empty() ||
                r.moonset.has_value() != !own.moonsets.empty())
                ++counts.textFaults;

            // The periods, on the days whose neighbours' transits are known
            // (not beside a day the clock skipped).
            const auto longDay = [&](std::size_t k) { return reference[k].end - reference[k].start > 0.5; };
            if (i > 0 && i + 1 < computed[w].size() && longDay(i - 1) && longDay(i + 1)) {
                const auto expected = expectedPeriods(
                    transits,
                    {computed[w][i - 1].solunarOffsetHours, day.solunarOffsetHours, computed[w][i + 1].solunarOffsetHours},
                    ref);
                for (std::size_t slot = 0; slot < expected.size(); ++slot) {
                    Tally& tally = tallies[{kPeriodKinds[isMajorSlot(slot) ? 0 : 1], band}];
                    const PeriodEvent* shown = day.result.periods.inSlot(static_cast<PeriodSlot>(slot));
                    const std::string label = labelOf(place, dateOf(r), kPeriodKinds[isMajorSlot(slot) ? 0 : 1]) +
                                              " in slot " + std::to_string(slot);
                    Unmatched u = compare(shown != nullptr ? std::vector<double>{middleOf(r, shown->centre)} : std::vector<double>{},
                                          expected[slot] ? std::vector<double>{*expected[slot]} : std::vector<double>{},
                                          ref, pairingMinutes, tally, shownMinuteAllowance);
                    countFaults(u, label, tally);
                }
            }

            int faultsAfter = 0;
            for (const auto& [key, tally] : tallies) faultsAfter += tally.missing + tally.extra;
            const int faults = faultsAfter - faultsBefore + counts.wrongOffsets - offsetsBefore;
            if (changeDay) counts.changeDayFaults += faults;
            if (farZone) counts.farZoneDayFaults += faults;
        }
    }

    std::printf("%d local days of %zu places through the day step, shown minus PyEphem at the zone's clock, minutes "
                "beyond the shown minute:\n",
                counts.days, std::size(kPlaces) + std::size(kOffsetPlaces));
    std::printf("  %d change days (%d events, %d faults), %d far-zone days (%d events, %d faults), %d offsets other "
                "than the zone's, %d state faults, %d text faults\n",
                counts.changeDays, counts.changeDayEvents, counts.changeDayFaults, counts.farZoneDays,
                counts.farZoneDayEvents, counts.farZoneDayFaults, counts.wrongOffsets, counts.stateFaults,
                counts.textFaults);
    std::printf("  %-14s %-10s %7s %9s %7s %7s %7s %8s %6s %6s %7s\n", "event", "latitudes", "events", "same min",
                "p50", "p95", "max", "missing", "extra", "edge", "shallow");
    std::vector<const char*> kinds;
    for (const EventKind& kind : kKinds) kinds.push_back(kind.name);
    for (const char* kind : kPeriodKinds) kinds.push_back(kind);
    for (const char* kind : kinds)
        for (Band band : {UpTo60, From60To65, Beyond65}) {
            const Tally& t = tallies[{kind, band}];
            // The share of the events shown at PyEphem's own truncated minute.
            const auto same = std::count(t.minutes.begin(), t.minutes.end(), 0.0);
            std::printf("  %-14s %-10s %7zu %8.2f%% %7.3f %7.3f %7.3f %8d %6d %6d %7d\n", kind, kBandNames[band],
                        t.minutes.size(), t.minutes.empty() ? 0.0 : 100.0 * static_cast<double>(same) / static_cast<double>(t.minutes.size()),
                        t.percentile(0.5), t.percentile(0.95), t.largest(), t.missing, t.extra, t.atEdge, t.undecidable);
        }

    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        expectUpTo65Targets(upTo65Of(tallies, kind));
        const Tally& polar = tallies[{kind, Beyond65}];
        EXPECT_LE(polar.largest(), polarPairingMinutes);
        EXPECT_EQ(polar.missing + polar.extra, 0);
        printFaults(polar);
    }
    EXPECT_EQ(counts.wrongOffsets, 0);
    EXPECT_EQ(counts.stateFaults, 0);
    EXPECT_EQ(counts.textFaults, 0);
    EXPECT_GT(counts.changeDays, 500);
    EXPECT_GT(counts.farZoneDays, 200);
}

}  // namespace
