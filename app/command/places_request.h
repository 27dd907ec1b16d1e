// app/command/places_request.h: the `places` command, which lists the towns
// a query matches: its options and what they ask for.
#pragma once

#include <string>

namespace CLI {
class App;
}

// How many towns the list holds unless --limit says otherwise.
inline constexpr int defaultPlacesLimit = 20;

struct PlacesRequest {
    std::string query;            // "NAME[, STATE or COUNTRY ...]", UTF-8 (app/places/town_match.h)
    int limit = defaultPlacesLimit;  // at most this many towns, the largest first; 1 or more
    std::string format = "text";  // text, csv or json
};

// Adds the command `places` with its QUERY and options to `app`, read into
// `request`; returns the command.
CLI::App& addPlacesCommand(CLI::App& app, PlacesRequest& request);

// The request as read, checked: throws CommandFailure (64) for a query
// without a name ("", " , MN").
PlacesRequest checkedPlacesRequest(const PlacesRequest& request);
