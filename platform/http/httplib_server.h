// platform/http/httplib_server.h: the HTTP server on cpp-httplib.
//
// The library parses every request and writes every answer; around it, one
// thread watches the connections that wait for a request (new ones, kept
// ones between requests, slow ones) and hands a connection to the threads
// of the pool only once its request head has come whole, so that a client
// that sends slowly or not at all never holds a thread. An answer that is
// not taken within the write timeout ends its connection.
#pragma once

#include <memory>

#include "platform/http_server.h"

class HttplibServer final : public HttpServer {
public:
    HttplibServer();
    ~HttplibServer() override;
    HttplibServer(const HttplibServer&) = delete;
    HttplibServer& operator=(const HttplibServer&) = delete;

    int bind(const HttpServerSettings& settings) override;
    void serve(const HttpHandler& handler, AccessLog& log) override;
    void stop() override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};
