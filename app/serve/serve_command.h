// app/serve/serve_command.h: a `serve` command carried out: the calendar
// feed and the page served until a stop signal.
#pragma once

#include <functional>
#include <optional>

#include "app/places/place.h"
#include "app/serve/feed_routes.h"
#include "app/serve/serve_request.h"
#include "app/places/state_position.h"
#include "platform/system_date.h"

class HttpServer;
class PlaceServices;
class TimeZoneDatabase;

// What serving takes from the machine.
struct ServeBackends {
    HttpServer& server;
    // The gazetteer, the transliteration and the states file of the data
    // folders (asked one request at a time: app/serve/serve_places.h).
    const PlaceServices& places;
    const TimeZoneDatabase& zones;          // asked one question at a time (app/serve/shared_time.h)
    std::function<CalendarDate()> today;    // the machine's local date
    StatePosition statePosition = StatePosition::ZoneCentre;  // the settings file's
    unsigned cores = 1;                     // the threads a "thread per core" makes
    std::optional<Place> ownPlace{};        // the settings file's place: the page's and the feeds' default
    DayTidesOfPlace dayTides{};             // the tides of tides=1 (app/serve/feed_routes.h); empty: none
};

// Reads the states file, opens the access log, listens, says on standard
// error where ("serving on http://127.0.0.1:8080 with 4 threads"), then
// serves until SIGTERM, SIGINT or SIGHUP (one that came while it was still
// starting included), finishes the requests in flight and returns 0. A
// states file that cannot be read is 66, a log that cannot be opened 73, an
// address that cannot be listened on 69, a server that can take no more
// connections 71, each with one line.
int runServeCommand(const ServeRequest& request, const ServeBackends& backends);
