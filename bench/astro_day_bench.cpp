// bench/astro_day_bench.cpp: the cost of one day's computations.
//
// Each day runs the computations in the day loop's order: the solar-lunar
// offset, the daylight-saving rule, sunrise and sunset, the moon's events, the
// next day's elements, the solunar periods and the day's mark: for the preset
// place by the fixed formulas, for an own place at the events' instants.
#include <benchmark/benchmark.h>

#include "app/places/place.h"
#include "app/run_plan.h"
#include "astro/fixed/day_step.h"
#include "platform/unattended_platform.h"
#include "platform/zones/system_time_zones.h"
#include "session/session.h"

namespace {

// A place on 1 January 2026 as a monthly printer run sets it up, with its
// month seeded as a month iteration seeds it.
SessionState onNewYear(const RunPlace& place) {
    ForwardingPrinter printer([](std::string_view) {});
    UnattendedPlatform unattended(printer);
    RunPlan plan;
    plan.period = ReportPeriod::Monthly;
    plan.place = place;
    plan.start = {1, 1, 2026};
    SessionState s;
    setUpRun(s, unattended.platform(), plan);
    clearCarriedDayResults(s);
    startDaysAt(s, 2026, 1, 1);
    return s;
}

// The preset place; a place of the user's own as the command line sets it
// up: Minneapolis with the clock of America/Chicago from the machine's
// time-zone database.
SessionState presetPlaceOnNewYear() { return onNewYear(PresetPlace{}); }
SessionState ownPlaceOnNewYear() {
    static const SystemTimeZones zones;  // read at each run of the place
    return onNewYear(Place{"Minneapolis", 44.98, -93.27, zoneClock("America/Chicago", zones)});
}

// One day's computations, then the hand-over to the next day.
void computeOneDay(SessionState& s) {
    computeDay(s);
    moveToNextDay(s);
}

// Day after day from `start`, staying within the year the run started in.
void computeDaysFrom(benchmark::State& state, const SessionState& start) {
    SessionState s = start;
    int days = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        computeOneDay(s);
        benchmark::DoNotOptimize(s.day.moonriseText.data());
        if (++days == 365) {
            s = start;
            days = 0;
        }
    }
}

void BM_OneDay(benchmark::State& state) { computeDaysFrom(state, presetPlaceOnNewYear()); }
BENCHMARK(BM_OneDay);

// A day of an own place: its events at their instants from the sky engine.
void BM_OwnPlaceDay(benchmark::State& state) { computeDaysFrom(state, ownPlaceOnNewYear()); }
BENCHMARK(BM_OwnPlaceDay);

void BM_YearOfDays(benchmark::State& state) {
    const SessionState start = presetPlaceOnNewYear();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        SessionState s = start;
        for (int day = 0; day < 365; ++day) computeOneDay(s);
        benchmark::DoNotOptimize(s.day.dayMark.data());
    }
    state.counters["perDay"] = benchmark::Counter(365.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_YearOfDays)->Unit(benchmark::kMicrosecond);

}  // namespace
