// The driver of a fuzz target in builds without libFuzzer: runs every file
// named on the command line, and every file in each directory named, through
// the target once, so that the seeds and the kept crash inputs are checked by
// every test run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_input.h"

namespace {

void runInput(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::printf("%s\n", file.string().c_str());
    std::fflush(stdout);  // so that the input that aborts is the last one named
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (!entry.is_regular_file()) continue;
                runInput(entry.path());
                ++inputs;
            }
        } else {
            runInput(path);
            ++inputs;
        }
    }
    // No inputs at all would pass without checking anything.
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs to run\n");
        return 1;
    }
    std::printf("%d inputs ran\n", inputs);
    return 0;
}
