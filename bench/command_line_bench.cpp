// bench/command_line_bench.cpp: the cost of the command line's longest runs.
//
// One iteration is 100 years of days (36,525, from 1 January 1990) for the
// preset place: the day records computed with the day loop's step and
// written as CSV, as `quillmoor table --days 36525 --format csv` does; and,
// for comparison, the same century as weekly tables on the collecting
// printer of an unattended run.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/main_menu.h"
#include "app/run_options.h"
#include "session/session.h"
#include "platform/control_transfer.h"
#include "platform/unattended_platform.h"
#include "report/data_exports.h"
#include "report/day_loop.h"
#include "report/day_series.h"

namespace {

constexpr int centuryDays = 36525;

// The bytes a century gives, and its time per day.
void reportCentury(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["perDay"] =
        benchmark::Counter(static_cast<double>(centuryDays), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

void centuryAsCsv(benchmark::State& state) {
    std::size_t bytes = 0;
    while (state.KeepRunning()) {
        SessionState session;
        setPresetLocation(session);
        session.options.fullMoonSymbol = 'F';
        session.options.newMoonSymbol = 'N';
        session.options.peakDaySymbol = '>';
        const std::vector<DayRecord> records = computeDayRecords(session, 1990, 1, 1, centuryDays);
        std::ostringstream out;
        writeCsv(out, records);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    reportCentury(state, bytes);
}
BENCHMARK(centuryAsCsv)->Unit(benchmark::kMillisecond);

void centuryAsWeeklyTables(benchmark::State& state) {
    std::size_t bytes = 0;
    while (state.KeepRunning()) {
        UnattendedPlatform run({1, 1, 1990}, {{"Is printer turned on with paper positioned?", 'Y'}});
        SessionState session;
        setReportPeriod(session, ReportPeriod::Weekly);
        chooseDevice(session, run.platform().printer, OutputDevice::Printer);
        locatePresetPlace(session, run.platform());
        session.dates.monthsInRun = 1200;
        session.dates.lastMonth = session.dates.startMonth + session.dates.monthsInRun - 1;
        try {
            runDays(session, run.platform());
        } catch (const ReturnToMenu&) {
        }
        bytes = run.printer().bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    reportCentury(state, bytes);
}
BENCHMARK(centuryAsWeeklyTables)->Unit(benchmark::kMillisecond);

}  // namespace
