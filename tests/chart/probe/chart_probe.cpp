// chart_probe: what a PNG month chart shows at given places of its rows, for
// the end-to-end test of the command.
//
//     chart_probe FILE.png < queries
//
// Each query line is "ROW MINUTES BAND": the row of a day (0 for the first
// drawn), minutes after its midnight, and the band of the row to look at:
// "bar" (where the period bars are), "sky" (above them: only night or
// daylight) or "moon" (the moon's line). Prints one answer a line: major,
// minor, night, nautical, civil, daylight, moon or other.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "report/chart/chart_layout.h"
#include "report/chart/chart_palette.h"
#include "tests/chart/chart_picture.h"

namespace {

double bandOffset(const std::string& band) {
    if (band == "bar") return chartLayout::barMiddle;
    if (band == "moon") return chartLayout::moonLineMiddle;
    return chartLayout::skyProbe;
}

struct NamedColour {
    const char* name;
    ChartColour colour;
};

constexpr NamedColour namedColours[] = {{"major", chartPalette::majorBar},
                                        {"minor", chartPalette::minorBar},
                                        {"night", chartPalette::night},
                                        {"nautical", chartPalette::nauticalTwilight},
                                        {"civil", chartPalette::civilTwilight},
                                        {"daylight", chartPalette::daylight},
                                        {"moon", chartPalette::moonLine}};

const char* nameOf(const ChartColour& c) {
    for (const NamedColour& named : namedColours)
        if (sameColour(c, named.colour)) return named.name;
    return "other";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--palette") {
        for (const NamedColour& named : namedColours)
            std::cout << named.name << ' ' << named.colour.red << ',' << named.colour.green << ','
                      << named.colour.blue << '\n';
        return 0;
    }
    if (argc != 2) {
        std::cerr << "usage: chart_probe FILE.png < queries\n";
        return 64;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        const ChartPicture picture(png);
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream query(line);
            int row = 0;
            double minutes = 0;
            std::string band;
            if (!(query >> row >> minutes >> band)) continue;
            std::cout << nameOf(picture.inRow(row, minutes, bandOffset(band))) << '\n';
        }
    } catch (const std::exception& e) {
        std::cerr << "chart_probe: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
