// app/command/glance_requests.h: what the `best` and `now` commands ask
// for, once their options are read.
#pragma once

#include <string>
#include <vector>

#include "app/command/table_request.h"

// The days `best` rates without a length: the next 30.
inline constexpr int defaultBestDays = 30;

struct BestRequest {
    // The place and the days, read by the table command's options, as a data
    // format holds them: exactly the days asked for.
    TableRequest range;
    int top = 10;                 // how many of the best days are listed
    std::string format = "text";  // text, csv or json
    // --tides: the next high and low water after the moment the command
    // runs at the station nearest the place (an own place), within this many
    // kilometres; text and json only.
    bool tides = false;
    double tideStationKilometres = 50;
};

struct NowRequest {
    // The preset place, a state, or a place of the user's own.
    RunPlace place = PresetPlace{};
    // Lines for standard error before the answer: where an own place's clock
    // came from when none was given.
    std::vector<std::string> notes;
    std::string format = "text";  // text or json
    // --tides: the next high and low water at the station nearest the place
    // (an own place), within this many kilometres.
    bool tides = false;
    double tideStationKilometres = 50;
};
