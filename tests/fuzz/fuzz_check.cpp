#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"

void fuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
