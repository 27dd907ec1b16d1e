// bench/sky_events_bench.cpp: the cost of one own place's day of the sky
// engine.
//
// Each iteration is one local day (a 24-hour window of Universal Time) of
// one of a few places from the equator to 78 degrees, the days running on
// through two years so that every phase of the moon and season comes in:
// - SunAndMoonDay: sunrise and sunset, moonrise and moonset and the moon's
//   upper and lower transits (sunRiseSet and moonRiseSet);
// - SkyDayWithTwilight: the same and civil and nautical twilight (skyDay);
// - SunDayWithTwilight: sunrise, sunset and twilight alone (sunDay), as the
//   day at a glance asks for the preset place;
// - PrincipalPhasesOfADay: the day's principal phase, if any.
#include <benchmark/benchmark.h>

#include <array>

#include "astro/sky/principal_moon_phases.h"
#include "astro/sky/sky_events.h"

namespace {

using namespace sky;

constexpr std::array<Observer, 6> places{{
    {52.52, 13.40},    // Berlin
    {40.71, -74.01},   // New York
    {1.87, -157.40},   // Kiritimati
    {-43.95, -176.56}, // Chatham
    {69.65, 18.96},    // Tromso
    {78.22, 15.65},    // Longyearbyen
}};

// The day window of the i-th iteration.
struct DayCursor {
    Instant first = instantFromCalendar(2027, 1, 1, 0);
    int day = 0;
    std::size_t place = 0;

    TimeWindow next() {
        place = (place + 1) % places.size();
        if (place == 0) day = (day + 1) % 730;
        const Instant start = addDays(first, day - places[place].longitudeDegrees / 360);
        return TimeWindow{start, addDays(start, 1)};
    }
};

void BM_SunAndMoonDay(benchmark::State& state) {
    DayCursor cursor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const TimeWindow window = cursor.next();
        const SunRiseSet sun = sunRiseSet(places[cursor.place], window);
        const MoonRiseSet moon = moonRiseSet(places[cursor.place], window);
        benchmark::DoNotOptimize(sun);
        benchmark::DoNotOptimize(moon);
    }
}
BENCHMARK(BM_SunAndMoonDay);

void BM_SkyDayWithTwilight(benchmark::State& state) {
    DayCursor cursor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const SkyDay day = skyDay(places[cursor.place], cursor.next());
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_SkyDayWithTwilight);

void BM_SunDayWithTwilight(benchmark::State& state) {
    DayCursor cursor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const SunDay day = sunDay(places[cursor.place], cursor.next());
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_SunDayWithTwilight);

void BM_PrincipalPhasesOfADay(benchmark::State& state) {
    DayCursor cursor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const std::vector<PhaseEvent> phases = principalPhases(cursor.next());
        benchmark::DoNotOptimize(phases.data());
    }
}
BENCHMARK(BM_PrincipalPhasesOfADay);

}  // namespace
