// report/chart/chart_heading.h: the texts a month's chart has around its rows.
#pragma once

#include <string>

// All texts are UTF-8.
struct ChartHeading {
    std::string placeName;     // as the tables print it
    std::string positionText;  // the place's position, as the tables print it
    int month = 0;             // 1 .. 12
    int year = 0;
    std::string accuracyLine;  // the tables' accuracy line
    // South of the equator: the moon's lit side is drawn as it is seen
    // there, on the left while it waxes.
    bool southern = false;
    // When the days carry high and low waters (DayRecord::tides): what
    // their heights are and where, "Tides in ft above Mean Lower Low Water at
    // STATION, 0.8 km"; empty: no tides.
    std::string tides{};
};
