// bench/start_up_bench.cpp: the program started and run to its end, as a
// user's shell starts it: `quillmoor --version`, and one day of an own place
// (Duluth, Minnesota by its position and zone) as CSV. Each iteration spawns
// the build's program and waits for it; its output goes to /dev/null. The
// time is the wall-clock time of the whole run: loading the libraries, the
// settings, the run. The least of the repetitions is the figure to compare
// (`--benchmark_repetitions=20`, the statistic "min").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the build's program with `arguments`, output to /dev/null; false
// when it did not exit with 0.
bool runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = QUILLMOOR_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startedAndEnded(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop variable only counts
        if (!runProgram(arguments)) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

double least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void version(benchmark::State& state) { startedAndEnded(state, {"--version"}); }
void ownPlaceDayAsCsv(benchmark::State& state) {
    startedAndEnded(state, {"table", "--lat", "46.78N", "--lon", "92.1W", "--timezone", "America/Chicago", "--name",
                            "Duluth", "--start", "2027-05-17", "--days", "1", "--format", "csv"});
}

BENCHMARK(version)->Name("BM_Version")->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", least);
BENCHMARK(ownPlaceDayAsCsv)
    ->Name("BM_OwnPlaceDayAsCsv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

}  // namespace
