#include "programs/serve_program.h"

#include <memory>
#include <stdexcept>
#include <thread>

#include "app/command/table_request.h"
#include "app/command/tides_command.h"
#include "app/serve/query_fields.h"
#include "app/serve/serve_command.h"
#include "app/settings_file.h"
#include "platform/http_server.h"
#include "platform/loaded_module.h"
#include "programs/machine_tides.h"
#include "programs/terminal_program.h"

int serveOnMachine(const ServeRequest& request, const Settings& settings) {
    // cpp-httplib's server, from its module (platform/http).
    const std::unique_ptr<HttpServer> server(moduleFunction<HttpServer*()>("http", "quillmoor_new_http_server")());
    const double withinKilometres = settings.tideStationKilometres;
    const DayTidesOfPlace dayTides = [withinKilometres](const Place& place, CalendarDate start, int days,
                                                        const TimeZoneDatabase& zones) {
        try {
            return dayTideSourceOf(tidesBesideRun(place, withinKilometres, start, days, machineTideStations, &zones));
        } catch (const CommandFailure& failure) {
            // No station within reach, or a year the stations do not predict:
            // the query's; a database that cannot be read: the server's.
            if (failure.exitStatus == exitStatus::noInput) throw std::runtime_error(failure.message);
            throw QueryRefusal{failure.message};
        }
    };
    const ServeBackends backends{
        *server, machinePlaces(), machineTimeZones(), [] { return localToday(); }, settings.statePosition,
        std::thread::hardware_concurrency(), settings.place, dayTides,
    };
    return runServeCommand(request, backends);
}
