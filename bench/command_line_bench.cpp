// bench/command_line_bench.cpp: the cost of the command line's longest runs.
//
// One iteration is 100 years of days (36,525, from 1 January 1990) for the
// preset place written in one format, as `quillmoor table --preset --start
// 1990-01-01 --days 36525 --format F -o FILE` writes it: the run plan set up,
// the days computed with the day step and streamed through the format's
// writer into an output file in the temporary folder. The weekly tables run
// the day loop; the data formats the day series with the day's glance (the
// calendar with the moon's, the others with twilight too). Two more
// centuries are of an own place in its zone (Duluth, Minnesota, in
// America/Chicago): as CSV, and as the calendar with alarms. The sky's
// segments are read from the build's data folder, as the program reads them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/places/place.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "app/sky_segments.h"
#include "platform/zones/system_time_zones.h"
#include "platform/output_file.h"
#include "testbed/quiet_hooks.h"

namespace {

// The sky's segments from the build's data folder, as the program reads them.
const bool segmentsFromTheBuild = [] {
    useSegmentFileIn({QUILLMOOR_DATA_DIR});
    return true;
}();

constexpr int centuryDays = 36525;

RunPlan centuryPlan(const std::string& format, ReportPeriod period) {
    RunPlan plan;
    plan.period = period;
    plan.device = OutputDevice::Printer;
    plan.marks = marksFor(format == "text" ? OutputDevice::Screen : OutputDevice::Printer);
    plan.place = PresetPlace{};
    plan.start = {1, 1, 1990};
    plan.months = 1200;
    plan.lastDay = CalendarDate{12, 31, 2089};
    plan.output.format = format;
    return plan;
}

void centuryOf(benchmark::State& state, const RunPlan& plan) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("quillmoor-bench." + plan.output.format)).string();
    QuietHooks hooks;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        std::optional<OutputFile> output;
        writeRunOutput(
            plan,
            [&]() -> OutputFile& {
                output.emplace(path);
                return *output;
            },
            hooks);
        output->commit();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["perDay"] =
        benchmark::Counter(static_cast<double>(centuryDays), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

void century(benchmark::State& state, const std::string& format, ReportPeriod period) {
    centuryOf(state, centuryPlan(format, period));
}

void centuryAsCsv(benchmark::State& state) { century(state, "csv", ReportPeriod::Weekly); }
void centuryAsJson(benchmark::State& state) { century(state, "json", ReportPeriod::Weekly); }
void centuryAsICalendar(benchmark::State& state) { century(state, "ics", ReportPeriod::Weekly); }
RunPlan ownPlaceCenturyPlan(const std::string& format) {
    RunPlan plan = centuryPlan(format, ReportPeriod::Weekly);
    static const SystemTimeZones zones;  // read at each run of the place
    plan.place = Place{"Duluth, Minnesota", 46.78, -92.1, zoneClock("America/Chicago", zones)};
    return plan;
}
void centuryOfOwnPlaceAsCsv(benchmark::State& state) { centuryOf(state, ownPlaceCenturyPlan("csv")); }
void centuryAsZoneCalendar(benchmark::State& state) {
    RunPlan plan = ownPlaceCenturyPlan("ics");
    plan.output.calendar.remindMinutes = 30;
    centuryOf(state, plan);
}
void centuryAsEscp(benchmark::State& state) { century(state, "escp", ReportPeriod::Weekly); }
void centuryAsText(benchmark::State& state) { century(state, "text", ReportPeriod::Weekly); }
void centuryAsPdf(benchmark::State& state) { century(state, "pdf", ReportPeriod::Weekly); }
BENCHMARK(centuryAsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsJson)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsICalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryOfOwnPlaceAsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsZoneCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsEscp)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsText)->Unit(benchmark::kMillisecond);
BENCHMARK(centuryAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace
