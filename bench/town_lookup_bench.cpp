// bench/town_lookup_bench.cpp: the towns' lookups on the index of build/data
// (a town by name, a misspelt one refused with its candidates, the nearest
// town of a position, the index mapped and checked as a run starts), beside
// what they cost before the index: libgeonames' own search, which reads all
// its towns for every query, and its towns read one by one for the nearest.
#include <benchmark/benchmark.h>

#include <geonames.h>

#include "app/places/own_place.h"
#include "app/places/town_match.h"
#include "bench/bench_places.h"
#include "platform/geonames/geonames_stamp.h"

namespace {

const BenchPlaces& places() {
    static const BenchPlaces shared;
    return shared;
}

void lookUp(benchmark::State& state, const char* query) {
    const TownMatcher matcher(places().towns(), places().latin(), places().states());
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        benchmark::DoNotOptimize(matcher.match(query));
    }
}

void townByName(benchmark::State& state) { lookUp(state, "Duluth"); }
void townByNameAndState(benchmark::State& state) { lookUp(state, "Duluth, MN"); }
void townByTranslation(benchmark::State& state) { lookUp(state, "M\u00FCnchen"); }
void ambiguousTown(benchmark::State& state) { lookUp(state, "Springfield"); }
void misspeltTownRefused(benchmark::State& state) { lookUp(state, "Minneapolsi"); }
void smallTownRefused(benchmark::State& state) { lookUp(state, "Brainerd"); }

void nearestTown(benchmark::State& state) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        benchmark::DoNotOptimize(nearbyTown(46.78, -92.1, places().towns()));
    }
}

void indexMappedAndChecked(benchmark::State& state) {
    const GeonamesGazetteer gazetteer;
    const std::filesystem::path file = std::filesystem::path(QUILLMOOR_DATA_DIR) / townIndexFileName;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        benchmark::DoNotOptimize(townIndexOf(
            geonamesStamp(), [&]() -> const Gazetteer& { return gazetteer; },
            [&]() -> const Transliteration& { return places().latin(); }, {file}, std::nullopt));
    }
}

void librarySearchBefore(benchmark::State& state) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        guint count = 0;
        gint* found = geonames_query_cities_sync("Duluth", GEONAMES_QUERY_DEFAULT, &count, nullptr, nullptr);
        benchmark::DoNotOptimize(found);
        g_free(found);
    }
}

void libraryNearestBefore(benchmark::State& state) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const gint count = geonames_get_n_cities();
        double best = 1e9;
        for (gint k = 0; k < count; ++k) {
            GeonamesCity* city = geonames_get_city(k);
            const double km = greatCircleKilometres(46.78, -92.1, geonames_city_get_latitude(city),
                                                    geonames_city_get_longitude(city));
            best = std::min(best, km);
            geonames_city_free(city);
        }
        benchmark::DoNotOptimize(best);
    }
}

}  // namespace

BENCHMARK(townByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(townByNameAndState)->Unit(benchmark::kMicrosecond);
BENCHMARK(townByTranslation)->Unit(benchmark::kMicrosecond);
BENCHMARK(ambiguousTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(misspeltTownRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(smallTownRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(nearestTown)->Unit(benchmark::kMicrosecond);
BENCHMARK(indexMappedAndChecked)->Unit(benchmark::kMicrosecond);
BENCHMARK(librarySearchBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(libraryNearestBefore)->Unit(benchmark::kMillisecond);
