#include "programs/serve_program.h"

#include <memory>
#include <thread>

#include "app/serve/serve_command.h"
#include "app/settings_file.h"
#include "platform/http_server.h"
#include "platform/loaded_module.h"
#include "programs/terminal_program.h"

int serveOnMachine(const ServeRequest& request, const Settings& settings) {
    // cpp-httplib's server, from its module (platform/http).
    const std::unique_ptr<HttpServer> server(moduleFunction<HttpServer*()>("http", "quillmoor_new_http_server")());
    const ServeBackends backends{
        *server, machinePlaces(), machineTimeZones(), [] { return localToday(); }, settings.statePosition,
        std::thread::hardware_concurrency(), settings.place,
    };
    return runServeCommand(request, backends);
}
