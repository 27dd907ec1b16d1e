// platform/http/httplib_server.h: the HTTP server on cpp-httplib.
//
// One thread (the one that serves) takes the connections, reads what they
// send until a request head has come whole, checks that head
// (platform/http_request_head.h) and hands it to a thread of the pool, where
// the library parses it and the handler answers into memory, and writes what
// the socket takes at once; the rest is written, again by a thread of the
// pool and never waiting, each time the watching thread finds that the
// socket takes more. So a client that sends slowly, or never reads, holds no
// thread of the pool: a head that has not come within the read timeout, and
// an answer of which no byte was taken within the write timeout, end their
// connection. A pipelined request is read only once the answer before it was
// taken.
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
