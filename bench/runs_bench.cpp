// bench/runs_bench.cpp: the cost of whole printer runs.
//
// Each iteration is one run as the main menu starts it, from the printer
// question to the closing form feed, into the recording printer; the weekly
// run reads its tips from a tip file on disk as the program does.
#include <benchmark/benchmark.h>

#include "session/session.h"
#include "testbed/run_setup.h"
#include "testbed/test_platform.h"

namespace {

void runRepeatedly(benchmark::State& state, const RunChoice& choice) {
    TestPlatform t;
    t.date.date = {7, 4, 1993};
    t.directory.writeFile("GENERIC.TIP", numberedTipFile());
    SessionState prepared;
    setUpRun(prepared, t.platform, choice);
    std::size_t bytes = 0;
    while (state.KeepRunning()) {
        SessionState s = prepared;
        t.printer.clear();
        t.keyboard.type("Y");
        runToMenu(s, t.platform);
        bytes = t.printer.bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["printedBytes"] = static_cast<double>(bytes);
}

// The preset place from 4 July 1993: nine tables of July and August with a
// tip under each.
void weeklyRunOfTwoMonthsWithTips(benchmark::State& state) {
    runRepeatedly(state, {ReportPeriod::Weekly, OutputDevice::Printer, true, testbed::Place::Preset});
}
BENCHMARK(weeklyRunOfTwoMonthsWithTips)->Unit(benchmark::kMicrosecond);

// The preset place's July and August 1993 as two monthly tables.
void monthlyRunOfTwoMonths(benchmark::State& state) {
    runRepeatedly(state, {ReportPeriod::Monthly, OutputDevice::Printer, false, testbed::Place::Preset});
}
BENCHMARK(monthlyRunOfTwoMonths)->Unit(benchmark::kMicrosecond);

}  // namespace
