#include "platform/http/httplib_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/access_log.h"

namespace {

using Clock = std::chrono::steady_clock;

// The backlog of connections the kernel holds before they are taken: more
// than the library's own five, so that a burst of clients is not turned away.
constexpr int listenBacklog = 1024;

// How often the watching thread looks for connections past their deadline.
constexpr int watchIntervalMilliseconds = 100;

// A connection of a client, from its acceptance to its close.
struct Connection {
    int fd = -1;
    std::string received;  // bytes read and not yet taken by a request
    std::string remote;    // the client's address and port
    int remotePort = 0;
    std::string local;
    int localPort = 0;
    Clock::time_point deadline;  // for the next request head to come whole
    int answered = 0;            // requests answered on it
    bool peerClosed = false;     // the client will send no more
    bool working = false;        // a thread of the pool has it
};

// The end of a request head: a blank line (also after bare line feeds, which
// the library then refuses).
bool headComplete(std::string_view bytes) {
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

// A request as the library hands it between its own steps and ours.
struct RequestState {
    std::string remote;  // the client's address
    Clock::time_point began = Clock::now();
    bool routed = false;           // it reached the handler
    bool lineTooLong = false;      // the request line ran past the limit
    bool headersTooLarge = false;  // the headers ran past the limit
    bool closeAfter = false;       // the connection is not to be kept
};

// The request being answered on this thread.
thread_local RequestState* currentRequest = nullptr;

std::string addressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

// A request is read from the bytes the watching thread gathered (never from
// the socket: the head has come whole, and no route reads a body), with the
// request line and the headers each held to the limit; the answer is written
// to the socket within the write timeout.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, const HttpServerSettings& settings, RequestState& state)
        : connection_(connection), settings_(settings), state_(state) {}

    bool is_readable() const override { return taken_ < connection_.received.size() && !overLimit(); }
    bool is_writable() const override { return !failed_; }

    ssize_t read(char* ptr, size_t size) override {
        std::size_t count = 0;
        while (count < size && taken_ < connection_.received.size()) {
            if (overLimit()) break;
            const char byte = connection_.received[taken_];
            if (!lineDone_) {
                if (++lineBytes_ > settings_.headLimitBytes + 2) {
                    state_.lineTooLong = true;
                    break;
                }
                if (byte == '\n') lineDone_ = true;
            } else if (++headerBytes_ > settings_.headLimitBytes + 2) {
                state_.headersTooLarge = true;
                break;
            }
            ptr[count++] = byte;
            ++taken_;
        }
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (failed_) return -1;
        if (!writeStarted_) {
            writeDeadline_ = Clock::now() + settings_.writeTimeout;
            writeStarted_ = true;
        }
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::send(connection_.fd, ptr + done, size - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(writeDeadline_ - Clock::now());
                pollfd writable{connection_.fd, POLLOUT, 0};
                if (left.count() > 0 && ::poll(&writable, 1, static_cast<int>(left.count())) > 0) continue;
            }
            failed_ = true;
            return -1;
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.remote;
        port = connection_.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.local;
        port = connection_.localPort;
    }
    socket_t socket() const override { return connection_.fd; }

    // The bytes the request took from what was received.
    std::size_t taken() const { return taken_; }
    bool failed() const { return failed_; }

private:
    bool overLimit() const { return state_.lineTooLong || state_.headersTooLarge; }

    Connection& connection_;
    const HttpServerSettings& settings_;
    RequestState& state_;
    std::size_t taken_ = 0;
    bool lineDone_ = false;
    std::size_t lineBytes_ = 0;
    std::size_t headerBytes_ = 0;
    bool writeStarted_ = false;
    Clock::time_point writeDeadline_;
    bool failed_ = false;
};

// A method token as a request line writes one: capital letters.
bool methodLike(const std::string& method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// What the server says by itself about a request that never reached the
// handler, one line.
void answerUnrouted(const httplib::Request& request, httplib::Response& response, const RequestState& state,
                    std::size_t limit) {
    const std::string bytes = std::to_string(limit);
    std::string reason;
    if (state.lineTooLong || response.status == 414) {
        response.status = 414;
        reason = "the request line is longer than " + bytes + " bytes";
    } else if (state.headersTooLarge) {
        response.status = 431;
        reason = "the request headers are longer than " + bytes + " bytes";
    } else if (methodLike(request.method) && request.method != "GET" && request.method != "HEAD" &&
               (request.version == "HTTP/1.1" || request.version == "HTTP/1.0")) {
        response.status = 405;
        response.set_header("Allow", "GET, HEAD");
        reason = "the method is not allowed: GET or HEAD";
    } else {
        response.status = 400;
        reason = "the request cannot be read as HTTP/1.1";
    }
    response.set_content(reason + "\n", "text/plain; charset=utf-8");
}

}  // namespace

class HttplibServer::Engine final : public httplib::Server {
public:
    Engine() {
        set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            routed(request, response);
            return HandlerResponse::Handled;
        });
        set_error_handler(HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
            RequestState* state = currentRequest;
            if (state == nullptr || state->routed) return HandlerResponse::Unhandled;
            state->closeAfter = true;
            answerUnrouted(request, response, *state, settings_.headLimitBytes);
            return HandlerResponse::Handled;
        }));
        set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            logged(request, response);
        });
    }

    int bindTo(const HttpServerSettings& settings) {
        settings_ = settings;
        set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, settings.requestsPerConnection)));
        set_keep_alive_timeout(std::max<time_t>(1, static_cast<time_t>(settings.readTimeout.count() / 1000)));
        set_tcp_nodelay(true);
        // The address may be taken again at once after a restart, but never
        // shared with a server already listening there (the library's own
        // options would let a second server take half the connections).
        set_socket_options([](socket_t sock) {
            const int on = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        int port = settings.port;
        if (port == 0) {
            port = bind_to_any_port(settings.host);
            if (port < 0) port = 0;
        } else if (!bind_to_port(settings.host, port)) {
            port = 0;
        }
        if (port == 0) {
            const int error = errno;
            throw HttpServerError("cannot listen on " + settings.host + ":" + std::to_string(settings.port) + ": " +
                                  (error != 0 ? std::strerror(error) : "the address cannot be had"));
        }
        // Once more with a longer queue: the kernel takes the new length.
        ::listen(svr_sock_, listenBacklog);
        return port;
    }

    void serveWith(const HttpHandler& handler, AccessLog& log) {
        handler_ = &handler;
        log_ = &log;
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (epoll_ < 0 || wake_ < 0) throw HttpServerError(std::string("cannot watch connections: ") + std::strerror(errno));
        epoll_event wakeEvent{};
        wakeEvent.events = EPOLLIN;
        wakeEvent.data.fd = wake_;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wakeEvent);
        const int threads = std::max(1, settings_.threads);
        new_task_queue = [this, threads] {
            auto* pool = new httplib::ThreadPool(static_cast<std::size_t>(threads));
            pool_ = pool;
            return pool;
        };
        watcher_ = std::thread([this] { watch(); });
        // Returns when stopped, once the pool has answered every request it
        // was handed.
        listen_after_bind();
        watching_ = false;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
        watcher_.join();
        for (auto& [fd, connection] : connections_) ::close(fd);
        connections_.clear();
        ::close(epoll_);
        ::close(wake_);
    }

    void stopServing() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        stop();
    }

private:
    // The library's accepting thread hands each new connection to the pool;
    // its thread gives it to the watching thread at once.
    bool process_and_close_socket(socket_t sock) override {
        adopt(sock);
        return true;
    }

    void adopt(int fd) {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            connection->remote = addressText(address, connection->remotePort);
        length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            connection->local = addressText(address, connection->localPort);
        connection->deadline = Clock::now() + settings_.readTimeout;

        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.fd = fd;
        connections_[fd] = std::move(connection);
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }

    // The watching thread: reads what waiting connections send, hands on
    // those whose request head has come, and drops those past their deadline.
    void watch() {
        constexpr int batch = 256;
        epoll_event events[batch];
        Clock::time_point lastSweep = Clock::now();
        while (watching_) {
            const int count = ::epoll_wait(epoll_, events, batch, watchIntervalMilliseconds);
            const std::lock_guard<std::mutex> lock(mutex_);
            for (int k = 0; k < count; ++k) {
                const int fd = events[k].data.fd;
                if (fd == wake_) continue;
                const auto found = connections_.find(fd);
                if (found != connections_.end()) readWaiting(*found->second);
            }
            const Clock::time_point now = Clock::now();
            if (now - lastSweep >= std::chrono::milliseconds(watchIntervalMilliseconds)) {
                lastSweep = now;
                sweep(now);
            }
        }
    }

    // The most bytes gathered for one request head: past the limits of its
    // line and its headers, which the library then refuses.
    std::size_t gatherLimit() const { return 2 * settings_.headLimitBytes + 1024; }

    // Under the lock.
    void readWaiting(Connection& connection) {
        char block[16384];
        bool broken = false;
        while (connection.received.size() < gatherLimit()) {
            const ssize_t n = ::recv(connection.fd, block, sizeof block, 0);
            if (n > 0) {
                connection.received.append(block, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) {
                connection.peerClosed = true;
            } else if (errno == EINTR) {
                continue;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                broken = true;
            }
            break;
        }
        const bool ready = headComplete(connection.received) || connection.received.size() >= gatherLimit();
        if (broken || (!ready && connection.peerClosed) || (ready && stopping_)) {
            closeLocked(connection.fd);
            return;
        }
        if (ready) {
            connection.working = true;
            Connection* handed = &connection;
            pool_->enqueue([this, handed] { answerOn(*handed); });
            return;
        }
        rearm(connection);
    }

    void rearm(const Connection& connection) {
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        event.data.fd = connection.fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.fd, &event);
    }

    // Under the lock: drops the waiting connections past their deadline; a
    // request begun and not finished is logged as timed out.
    void sweep(Clock::time_point now) {
        std::vector<int> late;
        for (const auto& [fd, connection] : connections_)
            if (!connection->working && now > connection->deadline) late.push_back(fd);
        for (const int fd : late) {
            const Connection& connection = *connections_[fd];
            if (!connection.received.empty()) {
                AccessRecord record;
                record.remote = connection.remote;
                record.when = std::chrono::system_clock::now();
                record.status = 408;
                record.took = std::chrono::duration_cast<std::chrono::microseconds>(settings_.readTimeout);
                log_->write(record);
            }
            closeLocked(fd);
        }
    }

    void closeLocked(int fd) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        connections_.erase(fd);
    }

    // On a thread of the pool: answers the requests whose heads have come,
    // then gives the connection back to the watching thread or closes it.
    void answerOn(Connection& connection) {
        for (;;) {
            RequestState state;
            state.remote = connection.remote;
            currentRequest = &state;
            ConnectionStream stream(connection, settings_, state);
            const bool lastOne =
                connection.answered + 1 >= settings_.requestsPerConnection || connection.peerClosed || stopping();
            bool closedByClient = false;
            const bool written = process_request(stream, lastOne, closedByClient, [](httplib::Request&) {});
            currentRequest = nullptr;
            connection.received.erase(0, stream.taken());
            ++connection.answered;
            const bool keep = written && !closedByClient && !lastOne && !state.closeAfter && !stream.failed();
            if (keep && headComplete(connection.received)) continue;
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!keep || stopping_) {
                closeLocked(connection.fd);
                return;
            }
            connection.working = false;
            connection.deadline = Clock::now() + settings_.readTimeout;
            rearm(connection);
            return;
        }
    }

    bool stopping() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    void routed(const httplib::Request& request, httplib::Response& response) {
        RequestState* state = currentRequest;
        if (state != nullptr) {
            state->routed = true;
            // A body is never read: the connection cannot be kept after it.
            if (request.has_header("Content-Length") || request.has_header("Transfer-Encoding"))
                state->closeAfter = true;
        }
        HttpRequest asked;
        asked.method = request.method;
        asked.path = request.path;
        for (const auto& [name, value] : request.params) asked.query.emplace_back(name, value);
        for (const auto& [name, value] : request.headers) asked.headers.emplace_back(name, value);
        const HttpAnswer answer = (*handler_)(asked);
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        if (!answer.contentType.empty()) response.set_content(answer.body, answer.contentType);
    }

    void logged(const httplib::Request& request, const httplib::Response& response) {
        AccessRecord record;
        record.remote = request.remote_addr;
        if (record.remote.empty() && currentRequest != nullptr) record.remote = currentRequest->remote;
        record.when = std::chrono::system_clock::now();
        record.method = request.method;
        record.target = request.target;
        record.version = request.version;
        record.status = response.status;
        record.bodyBytes = response.body.size();
        if (const RequestState* state = currentRequest)
            record.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - state->began);
        log_->write(record);
    }

    HttpServerSettings settings_;
    const HttpHandler* handler_ = nullptr;
    AccessLog* log_ = nullptr;
    httplib::TaskQueue* pool_ = nullptr;
    int epoll_ = -1;
    int wake_ = -1;
    std::thread watcher_;
    std::atomic<bool> watching_{true};
    std::mutex mutex_;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    bool stopping_ = false;
};

HttplibServer::HttplibServer() : engine_(std::make_unique<Engine>()) {}

HttplibServer::~HttplibServer() = default;

int HttplibServer::bind(const HttpServerSettings& settings) { return engine_->bindTo(settings); }

void HttplibServer::serve(const HttpHandler& handler, AccessLog& log) { engine_->serveWith(handler, log); }

void HttplibServer::stop() { engine_->stopServing(); }
