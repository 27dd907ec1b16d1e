#include "programs/serve_program.h"

#include <thread>

#include "app/serve/serve_command.h"
#include "app/settings_file.h"
#include "platform/http/httplib_server.h"
#include "programs/terminal_program.h"

int serveOnMachine(const ServeRequest& request, const Settings& settings) {
    HttplibServer server;
    const ServeBackends backends{
        server, machinePlaces(), machineTimeZones(), [] { return localToday(); }, settings.statePosition,
        std::thread::hardware_concurrency(), settings.place,
    };
    return runServeCommand(request, backends);
}
