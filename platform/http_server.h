// platform/http_server.h: an HTTP/1.1 server that hands each request to a
// handler, behind an interface (the backend is platform/http/).
//
// The server reads a whole request head before a thread takes it, and
// writes answers as the client takes them, so that a client that sends or
// reads slowly or not at all holds no thread. It answers by itself what
// never reaches the handler: a method it does not know (405), a request line
// over the limit (414), headers over the limit (431), a head it cannot read
// or that two readers could read two ways (400, then the connection closed:
// platform/http_request_head.h), and drops a connection whose request has not
// come whole within the read timeout (logged as 408). It ignores Range: every
// answer is whole. A request that announces a body is answered, then its
// connection closed ("Connection: close"). Every answer carries
// X-Content-Type-Options: nosniff and Referrer-Policy: no-referrer.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/http_exchange.h"

class AccessLog;

// Where the server listens and how it treats its clients.
struct HttpServerSettings {
    std::string host = "127.0.0.1";  // an address of this machine ("::1", "0.0.0.0") or a name
    int port = 8080;                 // 1..65535; 0: any free port
    int threads = 1;                 // the threads that answer requests, 1 or more
    // The longest wait for a request head to come whole (also between two
    // requests of a kept connection), and for the client to take the next
    // byte of an answer (however long the whole answer takes).
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    // The longest request line and the most bytes of headers, each.
    std::size_t headLimitBytes = 8192;
    // Requests answered on one connection before it is closed.
    int requestsPerConnection = 100;
};

// The answer to a request that reached the handler: GET and HEAD only (the
// server answers HEAD with the GET answer's headers and no body), and the
// other methods the library knows (POST, PUT ...) for the handler to refuse.
using HttpHandler = std::function<HttpAnswer(const HttpRequest&)>;

// The server cannot listen where it was asked to, or can take no more
// connections (a failure of accept() that does not pass).
struct HttpServerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HttpServer {
public:
    virtual ~HttpServer() = default;
    // Takes the address and port of `settings`; returns the port taken.
    // Throws HttpServerError.
    virtual int bind(const HttpServerSettings& settings) = 0;
    // Answers requests with `handler` until stop(), each logged to `log`
    // (passing failures to take a connection noted there too); returns once
    // every request whose head had come is answered, at once when stop()
    // came before. Throws HttpServerError when it cannot go on.
    virtual void serve(const HttpHandler& handler, AccessLog& log) = 0;
    // Ends serve(), or the serve() to come; from any thread, at any time
    // after construction.
    virtual void stop() = 0;
};
