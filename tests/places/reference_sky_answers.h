// tests/places/reference_sky_answers.h: the PyEphem reference of the sky
// engine's tests (reference_sky.py, whose path QUILLMOOR_REFERENCE_SKY
// names), asked through Debian's /usr/bin/python3.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testbed/test_platform.h"

// Whether /usr/bin/python3 has python3-ephem.
inline bool referenceAvailable() { return std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") == 0; }

// The reference's answer lines to the request lines (a line of its error
// output among them when it fails).
inline std::vector<std::string> askReference(const std::string& requests) {
    TemporaryDirectory directory;
    directory.writeFile("requests.txt", requests);
    const std::string command =
        "/usr/bin/python3 " QUILLMOOR_REFERENCE_SKY " < " + (directory.path() / "requests.txt").string() + " 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    pclose(pipe);
    return lines;
}
