// bench/serve_feed_bench.cpp: the cost of the server's answers, computed and
// written into memory as the server makes them (answerRequest), without the
// network: the 13-month calendar feed of a town (Duluth, Minnesota, an own
// place with the time-zone database's clock, its town looked up in the
// index for each request), the same for a state, a
// week of days as JSON and the page of a month.
//
// The machine's gazetteer, transliteration and zones are used, and the
// states file and the sky's segments of build/data.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/location.h"
#include "app/places/place_services.h"
#include "app/serve/feed_routes.h"
#include "app/serve/serve_places.h"
#include "app/serve/shared_time.h"
#include "app/sky_segments.h"
#include "app/places/state_record.h"
#include "bench/bench_places.h"
#include "platform/zones/system_time_zones.h"

namespace {

// The sky's segments from the build's data folder, as the program reads them.
const bool segmentsFromTheBuild = [] {
    useSegmentFileIn({QUILLMOOR_DATA_DIR});
    return true;
}();

struct Machine {
    BenchPlaces placeServices;
    SystemTimeZones zones;
    SharedTime time{zones, [] { return CalendarDate{6, 14, 2027}; }};
    ServePlaces places{placeServices, StatePosition::ZoneCentre, time};
    FeedServices feed{places, time, "http://127.0.0.1:8080"};
};

Machine& machine() {
    static Machine shared;
    return shared;
}

void timeAnswers(benchmark::State& state, const std::string& path, const std::vector<std::pair<std::string, std::string>>& query) {
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    request.query = query;
    std::size_t bytes = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        const HttpAnswer answer = answerRequest(request, machine().feed);
        if (answer.status != 200) state.SkipWithError(answer.body.c_str());
        bytes = answer.body.size();
        benchmark::DoNotOptimize(answer.body.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void townCalendarOf13Months(benchmark::State& state) { timeAnswers(state, "/calendar.ics", {{"place", "Duluth, MN"}}); }
void stateCalendarOf13Months(benchmark::State& state) { timeAnswers(state, "/calendar.ics", {{"state", "MN"}}); }
void townWeekAsJson(benchmark::State& state) { timeAnswers(state, "/days.json", {{"place", "Duluth, MN"}}); }
void townPageOfAMonth(benchmark::State& state) { timeAnswers(state, "/", {{"place", "Duluth, MN"}, {"month", "2027-06"}}); }
BENCHMARK(townCalendarOf13Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(stateCalendarOf13Months)->Unit(benchmark::kMicrosecond);
BENCHMARK(townWeekAsJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(townPageOfAMonth)->Unit(benchmark::kMicrosecond);

}  // namespace
