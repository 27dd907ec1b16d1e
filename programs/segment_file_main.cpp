// The run's ephemeris's segments over the program's span written to the file
// its one argument names, for the data folder of a build or an installation,
// so that no run has to make them (astro/sky/segment_file.h).
#include <cstdio>
#include <exception>

#include "astro/sky/segment_file.h"
#include "platform/output_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quill_sky_segments FILE\n", stderr);
        return 64;
    }
    try {
        writeOutputFile(argv[1], sky::segmentFileBytes());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quill_sky_segments: %s\n", failure.what());
        return 1;
    }
}
