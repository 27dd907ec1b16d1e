#include "platform/http/httplib_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/access_log.h"
#include "platform/http_request_head.h"

namespace {

using Clock = std::chrono::steady_clock;

// The backlog of connections the kernel holds before they are taken.
constexpr int listenBacklog = 1024;

// How often the watching thread looks for connections past their deadline.
constexpr int watchIntervalMilliseconds = 100;

// How long taking connections pauses after the machine ran short of
// descriptors or memory.
constexpr auto acceptPause = std::chrono::milliseconds(100);

// How long a connection closed after its answer still reads what the client
// sends (so that the answer is not lost to a reset).
constexpr auto lingerTime = std::chrono::seconds(1);

// The headers every answer carries.
void addSafetyHeaders(httplib::Response& response) {
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
}

// What a connection is doing.
enum class Phase {
    Waiting,  // for a request head to come whole (the watching thread reads it)
    Working,  // a thread of the pool answers its request
    Sending,  // its answer is being taken by the client (the watching thread writes it)
    Closing,  // answered and shut for writing; what the client still sends is read and dropped
};

// A connection of a client, from its acceptance to its close.
struct Connection {
    int fd = -1;
    Phase phase = Phase::Waiting;
    std::string received;  // bytes read and not yet taken by a request
    std::string remote;    // the client's address and port
    int remotePort = 0;
    std::string local;
    int localPort = 0;
    Clock::time_point deadline;  // for the head to come, the next byte to be taken, the linger to end
    int answered = 0;            // requests answered on it
    bool peerClosed = false;     // the client will send no more
    // The answer being sent: its bytes, those taken, the length of its head,
    // and its log record (written once the client took it or gave up).
    std::string output;
    std::size_t sent = 0;
    std::size_t outputHead = 0;
    std::optional<AccessRecord> record;
    Clock::time_point began;
    // Once the whole answer is with the kernel: the bytes the client has
    // not yet acknowledged when last looked at, and until when that may
    // stand still before the client counts as gone.
    std::size_t unacknowledged = 0;
    Clock::time_point takenBy;
    bool closeAfter = false;  // the connection ends with this answer
};

// The bytes written to a socket that its peer has not yet acknowledged.
std::size_t unacknowledgedBytes(int fd) {
    int count = 0;
    if (::ioctl(fd, SIOCOUTQ, &count) != 0 || count < 0) return 0;
    return static_cast<std::size_t>(count);
}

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

// A request is read from its checked head (never from the socket: no route
// reads a body); the answer is gathered in the connection's output, which
// the client then takes at its own pace without holding a thread.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, std::string_view head) : connection_(connection), head_(head) {}

    bool is_readable() const override { return taken_ < head_.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, size_t size) override {
        const std::size_t count = std::min(size, head_.size() - taken_);
        std::memcpy(ptr, head_.data() + taken_, count);
        taken_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        connection_.output.append(ptr, size);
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

private:
    Connection& connection_;
    std::string_view head_;
    std::size_t taken_ = 0;
};

// A method token as a request line writes one: capital letters.
bool methodLike(const std::string& method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// What the server says by itself about a request whose head was sound but
// that never reached the handler, one line.
void answerUnrouted(const httplib::Request& request, httplib::Response& response) {
    std::string reason;
    if (methodLike(request.method) && request.method != "GET" && request.method != "HEAD") {
        response.status = 405;
        response.set_header("Allow", "GET, HEAD");
        reason = "the method is not allowed: GET or HEAD";
    } else {
        response.status = 400;
        reason = "the request cannot be read as HTTP/1.1";
    }
    addSafetyHeaders(response);
    response.set_header("Connection", "close");
    response.set_content(reason + "\n", "text/plain; charset=utf-8");
}

// The answer of a head the check refused, whole, with its connection closed.
std::string refusalAnswer(const RequestHeadCheck& check) {
    const std::string body = check.reason + "\n";
    const char* phrase = check.refusal == 414   ? "URI Too Long"
                         : check.refusal == 431 ? "Request Header Fields Too Large"
                                                : "Bad Request";
    return "HTTP/1.1 " + std::to_string(check.refusal) + " " + phrase +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer"
           "\r\nConnection: close\r\n\r\n" +
           body;
}

// accept() failures that pass: the client went away, or the machine is
// short of something for a moment.
bool transientAcceptFailure(int error) {
    switch (error) {
        case EAGAIN:
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
        case EPERM:
        case ENETDOWN:
        case ENOPROTOOPT:
        case EHOSTDOWN:
        case ENONET:
        case EHOSTUNREACH:
        case EOPNOTSUPP:
        case ENETUNREACH:
        case ETIMEDOUT:
        case ENOBUFS:
        case ENOMEM:
        case ENFILE:
        case EMFILE:
        case ENOSR:
            return true;
        default:
            return false;
    }
}

// Those after which taking connections pauses a moment.
bool shortOfResources(int error) { return error == ENOBUFS || error == ENOMEM || error == ENFILE || error == EMFILE; }

// A socket listening on host:port; throws HttpServerError saying why not.
int listeningSocket(const std::string& host, int port) {
    const std::string where = "cannot listen on " + host + ":" + std::to_string(port) + ": ";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int looked = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (looked != 0)
        throw HttpServerError(where + "the host " + host + " cannot be resolved (" + ::gai_strerror(looked) + ")");
    int error = 0;
    int fd = -1;
    for (const addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next) {
        fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // The address may be taken again at once after a restart, but never
        // shared with a server already listening there.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) != 0 || ::listen(fd, listenBacklog) != 0) {
            error = errno;
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) throw HttpServerError(where + std::strerror(error != 0 ? error : EADDRNOTAVAIL));
    return fd;
}

}  // namespace

class HttplibServer::Engine final : public httplib::Server {
public:
    Engine() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            routed(request, response);
            return HandlerResponse::Handled;
        });
        set_error_handler(HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
            if (routedHere) return HandlerResponse::Unhandled;
            answerUnrouted(request, response);
            return HandlerResponse::Handled;
        }));
        set_logger([](const httplib::Request& request, const httplib::Response& response) {
            if (loggedHere == nullptr) return;
            AccessRecord& record = *loggedHere;
            record.method = request.method;
            record.target = request.target;
            record.version = request.version;
            record.status = response.status;
            record.userAgent = request.get_header_value("User-Agent");
        });
    }

    ~Engine() override {
        if (listener_ >= 0) ::close(listener_);
        if (wake_ >= 0) ::close(wake_);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    int bindTo(const HttpServerSettings& settings) {
        settings_ = settings;
        // What the library says of kept connections in its Keep-Alive header.
        set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, settings.requestsPerConnection)));
        set_keep_alive_timeout(std::max<time_t>(1, static_cast<time_t>(settings.readTimeout.count() / 1000)));
        if (wake_ < 0) throw HttpServerError(std::string("cannot watch connections: ") + std::strerror(errno));
        listener_ = listeningSocket(settings.host, settings.port);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int port = settings.port;
        if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressText(address, port);
        return port;
    }

    void serveWith(const HttpHandler& handler, AccessLog& log) {
        handler_ = &handler;
        log_ = &log;
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0) throw HttpServerError(std::string("cannot watch connections: ") + std::strerror(errno));
        watchFor(wake_, EPOLLIN, EPOLL_CTL_ADD);
        watchFor(listener_, EPOLLIN, EPOLL_CTL_ADD);
        httplib::ThreadPool pool(static_cast<std::size_t>(std::max(1, settings_.threads)));
        pool_ = &pool;
        watch();
        pool.shutdown();
        pool_ = nullptr;
        for (auto& [fd, connection] : connections_) {
            logSent(*connection);
            ::close(fd);
        }
        connections_.clear();
        ::close(epoll_);
        epoll_ = -1;
        if (!fatal_.empty()) throw HttpServerError(fatal_);
    }

    void stopServing() {
        stopping_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
    }

private:
    void watchFor(int fd, std::uint32_t events, int operation) {
        epoll_event event{};
        event.events = events;
        event.data.fd = fd;
        ::epoll_ctl(epoll_, operation, fd, &event);
    }

    // The watching thread (the one that called serve): takes connections,
    // reads what waiting ones send, writes what answered ones are to take,
    // hands on those whose request head has come, and drops those past
    // their deadline. Returns once stopped and nothing is left answering.
    void watch() {
        constexpr int batch = 256;
        epoll_event events[batch];
        Clock::time_point lastSweep = Clock::now();
        // When taking connections resumes after a pause; max: not paused.
        Clock::time_point acceptAgainAt = Clock::time_point::max();
        bool listening = true;
        for (;;) {
            const int count = ::epoll_wait(epoll_, events, batch, watchIntervalMilliseconds);
            if (stopping_ && listening) {
                listening = false;
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
                ::close(listener_);
                listener_ = -1;
            }
            const std::lock_guard<std::mutex> lock(mutex_);
            for (int k = 0; k < count; ++k) {
                const int fd = events[k].data.fd;
                if (fd == wake_) {
                    std::uint64_t ignored = 0;
                    [[maybe_unused]] const ssize_t read = ::read(wake_, &ignored, sizeof ignored);
                    continue;
                }
                if (fd == listener_) {
                    if (listening) acceptAgainAt = acceptWaiting();
                    continue;
                }
                const auto found = connections_.find(fd);
                if (found == connections_.end()) continue;
                Connection& connection = *found->second;
                if (connection.phase == Phase::Waiting) readWaiting(connection);
                else if (connection.phase == Phase::Sending) sendMore(connection);
                else if (connection.phase == Phase::Closing) drainClosing(connection);
            }
            const Clock::time_point now = Clock::now();
            if (listening && now >= acceptAgainAt) {
                acceptAgainAt = Clock::time_point::max();
                watchFor(listener_, EPOLLIN, EPOLL_CTL_MOD);
            }
            if (now - lastSweep >= std::chrono::milliseconds(watchIntervalMilliseconds) || stopping_) {
                lastSweep = now;
                sweep(now);
            }
            if (stopping_ && nothingAnswering()) return;
        }
    }

    // Under the lock: takes the connections that have come; after a failure
    // that passes with time, the time to take them again (else max).
    Clock::time_point acceptWaiting() {
        for (;;) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0) {
                adopt(fd);
                continue;
            }
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK) return Clock::time_point::max();
            if (error == EINTR) continue;
            if (!transientAcceptFailure(error)) {
                fatal_ = std::string("cannot take connections any more: ") + std::strerror(error);
                stopping_ = true;
                return Clock::time_point::max();
            }
            log_->note(std::string("a connection could not be taken (") + std::strerror(error) +
                       "); the server goes on");
            if (!shortOfResources(error)) continue;
            // Paused: the listener stays readable, and would be woken at once.
            watchFor(listener_, 0, EPOLL_CTL_MOD);
            return Clock::now() + acceptPause;
        }
    }

    // Under the lock.
    void adopt(int fd) {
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
        connections_[fd] = std::move(connection);
        watchFor(fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, EPOLL_CTL_ADD);
    }

    // The most bytes gathered for one request head: past the limits of its
    // line and its headers, which the check then refuses.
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
        handOnOrWait(connection, broken);
    }

    // Under the lock: a connection whose head has come goes to the pool;
    // one that cannot bring one is closed; any other waits on.
    void handOnOrWait(Connection& connection, bool broken = false) {
        const bool ready =
            requestHeadComplete(connection.received) || connection.received.size() >= gatherLimit();
        if (broken || (!ready && connection.peerClosed) || (ready && stopping_)) {
            closeLocked(connection.fd);
            return;
        }
        if (!ready) {
            connection.phase = Phase::Waiting;
            watchFor(connection.fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, EPOLL_CTL_MOD);
            return;
        }
        // The next request waits until the client took the answer before
        // it (the sweep looks again).
        if (connection.record && !logIfTaken(connection)) {
            connection.phase = Phase::Waiting;
            return;
        }
        connection.phase = Phase::Working;
        connection.began = Clock::now();
        Connection* handed = &connection;
        pool_->enqueue([this, handed] { answerOn(*handed); });
    }

    // Under the lock: the socket takes more of the answer; a thread of
    // the pool writes it (many answers are copied side by side), without
    // ever waiting for the client.
    void sendMore(Connection& connection) {
        connection.phase = Phase::Working;
        Connection* handed = &connection;
        pool_->enqueue([this, handed] { sendOn(*handed); });
    }

    // Sends what the socket takes now, the deadline moved on with each byte
    // taken; false when the connection failed.
    bool sendWithoutWaiting(Connection& connection) const {
        while (connection.sent < connection.output.size()) {
            const ssize_t n = ::send(connection.fd, connection.output.data() + connection.sent,
                                     connection.output.size() - connection.sent, MSG_NOSIGNAL);
            if (n > 0) {
                connection.sent += static_cast<std::size_t>(n);
                connection.deadline = Clock::now() + settings_.writeTimeout;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        return true;
    }

    // Under the lock: the whole answer was taken: logged, then the next
    // request, a wait for one, or the close.
    void answerTaken(Connection& connection) {
        connection.unacknowledged = unacknowledgedBytes(connection.fd);
        connection.takenBy = Clock::now() + settings_.writeTimeout;
        logIfTaken(connection);
        // The count of bytes sent stays for the record until the next answer.
        connection.output.clear();
        if (connection.closeAfter || stopping_) {
            ::shutdown(connection.fd, SHUT_WR);
            connection.phase = Phase::Closing;
            connection.deadline = Clock::now() + lingerTime;
            watchFor(connection.fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, EPOLL_CTL_MOD);
            return;
        }
        connection.deadline = Clock::now() + settings_.readTimeout;
        handOnOrWait(connection);
    }

    // Under the lock: what a closing client still sends is dropped until it
    // closes too.
    void drainClosing(Connection& connection) {
        char block[16384];
        for (;;) {
            const ssize_t n = ::recv(connection.fd, block, sizeof block, 0);
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                watchFor(connection.fd, EPOLLIN | EPOLLRDHUP | EPOLLONESHOT, EPOLL_CTL_MOD);
                return;
            }
            closeLocked(connection.fd);
            return;
        }
    }

    // The record of the answer whose bytes all went to the kernel, once the
    // client acknowledged them; true when logged (or there was none).
    bool logIfTaken(Connection& connection) {
        if (!connection.record) return true;
        if (unacknowledgedBytes(connection.fd) > 0) return false;
        logSent(connection);
        return true;
    }

    // The record of the answer in flight, with the body bytes the client
    // took: written and acknowledged.
    void logSent(Connection& connection) {
        if (!connection.record) return;
        AccessRecord& record = *connection.record;
        const std::size_t pending = std::min(connection.sent, unacknowledgedBytes(connection.fd));
        const std::size_t taken = connection.sent - pending;
        record.bodyBytes = taken > connection.outputHead ? taken - connection.outputHead : 0;
        record.when = std::chrono::system_clock::now();
        record.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - connection.began);
        log_->write(record);
        connection.record.reset();
    }

    // Under the lock: drops the connections past their deadline; a request
    // begun and not finished is logged as timed out, an answer not taken
    // with the bytes that were.
    void sweep(Clock::time_point now) {
        std::vector<int> late;
        std::vector<Connection*> taken;
        for (const auto& [fd, connection] : connections_) {
            if (connection->phase == Phase::Working) continue;
            if (connection->record && connection->phase != Phase::Sending) {
                // An answer the kernel holds: logged once taken, its client
                // dropped when it takes nothing for the write timeout.
                const std::size_t pending = unacknowledgedBytes(fd);
                if (pending == 0) {
                    taken.push_back(connection.get());
                    continue;
                }
                if (pending < connection->unacknowledged) {
                    connection->unacknowledged = pending;
                    connection->takenBy = now + settings_.writeTimeout;
                    connection->deadline = std::max(connection->deadline, now + settings_.readTimeout);
                } else if (now > connection->takenBy) {
                    abandon(*connection);
                    late.push_back(fd);
                }
                continue;
            }
            const bool idleAtStop = stopping_ && connection->phase == Phase::Waiting;
            if (now > connection->deadline || idleAtStop) late.push_back(fd);
        }
        for (const int fd : late) {
            Connection& connection = *connections_[fd];
            if (connection.phase == Phase::Sending) abandon(connection);
            if (connection.phase == Phase::Waiting && !connection.received.empty() && !connection.record &&
                !stopping_) {
                AccessRecord record;
                record.remote = connection.remote;
                record.when = std::chrono::system_clock::now();
                record.status = 408;
                record.took = std::chrono::duration_cast<std::chrono::microseconds>(settings_.readTimeout);
                log_->write(record);
            }
            logSent(connection);
            closeLocked(fd);
        }
        for (Connection* connection : taken) {
            logSent(*connection);
            if (connection->phase == Phase::Waiting) handOnOrWait(*connection);
        }
    }

    // A client that stopped taking its answer: the bytes still queued for
    // it are thrown away when its connection closes.
    static void abandon(const Connection& connection) {
        const linger drop{1, 0};
        ::setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
    }

    // No request is being answered, and every answer was taken.
    bool nothingAnswering() const {
        return std::none_of(connections_.begin(), connections_.end(), [](const auto& entry) {
            const Connection& connection = *entry.second;
            return connection.phase == Phase::Working || connection.phase == Phase::Sending || connection.record;
        });
    }

    // Under the lock; an answer in flight is logged with what was taken.
    void closeLocked(int fd) {
        const auto found = connections_.find(fd);
        if (found != connections_.end()) logSent(*found->second);
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        connections_.erase(fd);
    }

    // On a thread of the pool: answers the request whose head has come into
    // the connection's output, sends what the socket takes at once, and
    // gives the rest to the watching thread.
    void answerOn(Connection& connection) {
        connection.output.clear();
        connection.sent = 0;
        const RequestHeadCheck check = checkRequestHead(connection.received, settings_.headLimitBytes);
        AccessRecord record;
        record.remote = connection.remote;
        if (check.refusal != 0) {
            connection.output = refusalAnswer(check);
            connection.outputHead = connection.output.size() - check.reason.size() - 1;
            connection.closeAfter = true;
            record.method = check.method;
            record.target = check.target;
            record.version = check.version;
            record.status = check.refusal;
            connection.received.clear();
        } else {
            connection.closeAfter = check.announcesBody || connection.peerClosed || stopping_ ||
                                    connection.answered + 1 >= settings_.requestsPerConnection;
            ConnectionStream stream(connection, check.handedOn);
            routedHere = false;
            loggedHere = &record;
            bool closedByClient = false;
            const bool written =
                process_request(stream, connection.closeAfter, closedByClient, [](httplib::Request&) {});
            loggedHere = nullptr;
            if (!written || closedByClient || !routedHere) connection.closeAfter = true;
            const std::size_t headEnd = connection.output.find("\r\n\r\n");
            connection.outputHead = headEnd == std::string::npos ? connection.output.size() : headEnd + 4;
            connection.received.erase(0, check.length);
            if (connection.closeAfter) connection.received.clear();
        }
        ++connection.answered;
        connection.record = std::move(record);
        connection.deadline = Clock::now() + settings_.writeTimeout;
        sendOn(connection);
    }

    // On a thread of the pool: sends what the socket takes now, then gives
    // the connection back to the watching thread, to wait until the socket
    // takes more, or for the next request.
    void sendOn(Connection& connection) {
        const bool sound = sendWithoutWaiting(connection);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!sound) {
            logSent(connection);
            closeLocked(connection.fd);
            return;
        }
        if (connection.sent < connection.output.size()) {
            connection.phase = Phase::Sending;
            watchFor(connection.fd, EPOLLOUT | EPOLLONESHOT, EPOLL_CTL_MOD);
            return;
        }
        answerTaken(connection);
        // Another request already come is answered at once.
        wakeWatcher();
    }

    void wakeWatcher() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
    }

    void routed(const httplib::Request& request, httplib::Response& response) {
        routedHere = true;
        HttpRequest asked;
        asked.method = request.method;
        asked.path = request.path;
        for (const auto& [name, value] : request.params) asked.query.emplace_back(name, value);
        for (const auto& [name, value] : request.headers) asked.headers.emplace_back(name, value);
        const HttpAnswer answer = (*handler_)(asked);
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        addSafetyHeaders(response);
        response.set_header("Accept-Ranges", "none");
        if (!answer.contentType.empty()) response.set_content(answer.body, answer.contentType);
    }

    // Whether the request on this thread reached the handler, and where its
    // record is filled.
    static thread_local bool routedHere;
    static thread_local AccessRecord* loggedHere;

    HttpServerSettings settings_;
    const HttpHandler* handler_ = nullptr;
    AccessLog* log_ = nullptr;
    httplib::TaskQueue* pool_ = nullptr;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::string fatal_;  // why the server cannot go on; empty while it can
    std::mutex mutex_;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
};

thread_local bool HttplibServer::Engine::routedHere = false;
thread_local AccessRecord* HttplibServer::Engine::loggedHere = nullptr;

HttplibServer::HttplibServer() : engine_(std::make_unique<Engine>()) {}

HttplibServer::~HttplibServer() = default;

int HttplibServer::bind(const HttpServerSettings& settings) { return engine_->bindTo(settings); }

void HttplibServer::serve(const HttpHandler& handler, AccessLog& log) { engine_->serveWith(handler, log); }

void HttplibServer::stop() { engine_->stopServing(); }
