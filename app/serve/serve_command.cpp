#include "app/serve/serve_command.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/serve/answer_cache.h"
#include "app/serve/feed_routes.h"
#include "app/serve/serve_places.h"
#include "app/serve/shared_time.h"
#include "platform/access_log.h"
#include "platform/device_error.h"
#include "platform/exit_status.h"
#include "platform/http_server.h"
#include "platform/stop_signals.h"
#include "platform/user_message.h"

namespace {

// host:port as a link names it; an IPv6 address in brackets.
std::string hostAndPort(const std::string& host, int port) {
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return shownHost + ":" + std::to_string(port);
}

}  // namespace

int runServeCommand(const ServeRequest& request, const ServeBackends& backends) {
    // Before any thread: every thread the server starts keeps the signals
    // blocked, and only this one takes them.
    const StopSignals signals([&] { backends.server.stop(); });

    const SharedTime time(backends.zones, backends.today);
    std::optional<ServePlaces> places;
    try {
        places.emplace(backends.places, backends.statePosition, time);
    } catch (const DeviceError& error) {
        tellUser(error.number == fileNotFound ? std::string("the states file STATES.DAT is missing from the data folders")
                 : unusableDataFile(error)    ? error.reason
                                              : "the states file STATES.DAT cannot be read (error " +
                                                 std::to_string(error.number) + ")");
        return exitStatus::noInput;
    }
    std::optional<AccessLog> log;
    try {
        if (request.logPath.empty())
            log.emplace();
        else
            log.emplace(request.logPath);
    } catch (const std::runtime_error& failure) {
        tellUser(failure.what());
        return exitStatus::cannotCreate;
    }


    HttpServerSettings settings;
    settings.host = request.listen.host;
    settings.port = request.listen.port;
    settings.threads = request.threads > 0 ? request.threads : static_cast<int>(std::max(1u, backends.cores));
    int port = 0;
    try {
        port = backends.server.bind(settings);
    } catch (const HttpServerError& failure) {
        tellUser(failure.what());
        return exitStatus::unavailable;
    }
    const std::string listened = hostAndPort(settings.host, port);
    FeedServices feed{*places, time, request.publicUrl.empty() ? "http://" + listened : request.publicUrl};
    if (backends.ownPlace) feed.ownPlace = RunPlace{*backends.ownPlace};
    feed.dayTides = backends.dayTides;
    // From here on every line goes through the log's queue: standard error
    // that nobody reads keeps no answer and no stop waiting.
    log->note("serving on http://" + listened + " with " + std::to_string(settings.threads) +
              (settings.threads == 1 ? " thread" : " threads"));
    // Every address of the machine: the page's calendar links can name none
    // of them that clients surely reach.
    if (request.publicUrl.empty() && (settings.host == "0.0.0.0" || settings.host == "::"))
        log->note("the page's calendar links name http://" + listened +
                  "; give --public-url with the address clients use");
    AnswerCache cache(request.cacheBytes);
    const HttpHandler handler = [&](const HttpRequest& asked) {
        return cache.answer(asked, time.today(), [&](const HttpRequest& made) { return answerRequest(made, feed); });
    };
    try {
        backends.server.serve(handler, *log);
    } catch (const HttpServerError& failure) {
        log->note(failure.what());
        return exitStatus::osError;
    }
    const std::size_t dropped = log->dropped();
    log->note(dropped == 0 ? std::string("stopped; every request that had come was answered")
                           : "stopped; every request that had come was answered; " + std::to_string(dropped) +
                                 " lines of the log were dropped: it did not take them");
    return exitStatus::success;
}
