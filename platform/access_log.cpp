#include "platform/access_log.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "platform/user_message.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest target and User-Agent a line shows whole.
constexpr std::size_t longestLoggedTarget = 1000;
constexpr std::size_t longestLoggedAgent = 200;

// The most a queue holds before lines are dropped.
constexpr std::size_t mostQueuedBytes = 1 << 20;

// How long the end waits for a log that takes nothing.
constexpr auto flushWait = std::chrono::seconds(2);

// How often a wait for the log looks whether it is to give up.
constexpr int pollMilliseconds = 100;

void appendEscaped(std::string& line, std::string_view text, std::size_t longest) {
    for (const char c : text.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    if (text.size() > longest) line += "...";
}

std::string utcSeconds(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Writes `line` to `fd` without ever blocking for long: a socket is written
// without waiting, anything else only once poll() finds it writable and at
// most PIPE_BUF bytes at a time (which a pipe then takes whole). False when
// `giveUp` says so first, or the descriptor fails.
template <class GiveUp>
bool writeWithoutBlocking(int fd, std::string_view line, GiveUp giveUp) {
    bool socket = true;
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = -1;
        if (socket) {
            n = ::send(fd, line.data() + done, line.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0 && errno == ENOTSOCK) {
                socket = false;
                continue;
            }
        } else {
            pollfd writable{fd, POLLOUT, 0};
            const int ready = ::poll(&writable, 1, pollMilliseconds);
            if (ready < 0 && errno != EINTR) return false;
            if (ready > 0) {
                if ((writable.revents & (POLLERR | POLLNVAL)) != 0) return false;
                n = ::write(fd, line.data() + done, std::min<std::size_t>(line.size() - done, PIPE_BUF));
            } else {
                errno = EAGAIN;
            }
        }
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        if (giveUp()) return false;
        if (socket) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, pollMilliseconds);
        }
    }
    return true;
}

// Opens the log at `path` for appending without waiting: a FIFO that no
// process reads is opened for reading too (which never waits), so that its
// lines wait in it for a reader.
int openLog(const std::string& path) {
    constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags, 0640);
    if (fd < 0 && errno == ENXIO) fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw std::runtime_error("cannot open the log " + path + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        throw std::runtime_error("cannot open the log " + path + ": it is a folder");
    }
    return fd;
}

}  // namespace

std::string accessLogLine(const AccessRecord& record) {
    std::string line = record.remote.empty() ? std::string("-") : record.remote;
    line += " [" + utcSeconds(record.when) + "] \"";
    appendEscaped(line, record.method.empty() ? std::string_view("-") : std::string_view(record.method),
                  longestLoggedTarget);
    line += ' ';
    appendEscaped(line, record.target, longestLoggedTarget);
    line += ' ';
    appendEscaped(line, record.version, longestLoggedTarget);
    char tail[96];
    std::snprintf(tail, sizeof tail, "\" %d %zu %.2fms \"", record.status, record.bodyBytes,
                  static_cast<double>(record.took.count()) / 1000.0);
    line += tail;
    appendEscaped(line, record.userAgent.empty() ? std::string_view("-") : std::string_view(record.userAgent),
                  longestLoggedAgent);
    line += "\"\n";
    return line;
}

AccessLog::AccessLog() : fd_(STDERR_FILENO), ownsDescriptor_(false), writer_([this] { writeQueued(); }) {}

AccessLog::AccessLog(const std::string& path)
    : fd_(openLog(path)), ownsDescriptor_(true), writer_([this] { writeQueued(); }) {}

AccessLog::~AccessLog() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    queued_.notify_one();
    writer_.join();
    if (ownsDescriptor_) ::close(fd_);
}

void AccessLog::write(const AccessRecord& record) { enqueue(fd_, accessLogLine(record)); }

void AccessLog::note(std::string_view message) { enqueue(STDERR_FILENO, userLine(message)); }

void AccessLog::enqueue(int fd, std::string line) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (queuedBytes_ + line.size() > mostQueuedBytes) {
            ++dropped_;
            return;
        }
        queuedBytes_ += line.size();
        queue_.push_back({fd, std::move(line)});
    }
    queued_.notify_one();
}

void AccessLog::writeQueued() {
    std::unique_lock<std::mutex> lock(mutex_);
    Clock::time_point giveUpAt = Clock::time_point::max();
    for (;;) {
        queued_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (ending_ && giveUpAt == Clock::time_point::max()) giveUpAt = Clock::now() + flushWait;
        if (queue_.empty()) return;
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const bool written = writeWithoutBlocking(next.fd, next.line, [&] {
            const std::lock_guard<std::mutex> ending(mutex_);
            if (ending_ && giveUpAt == Clock::time_point::max()) giveUpAt = Clock::now() + flushWait;
            return Clock::now() > giveUpAt;
        });
        lock.lock();
        queuedBytes_ -= next.line.size();
        if (!written) {
            ++dropped_;
            if (ending_ && Clock::now() > giveUpAt) {
                dropped_ += queue_.size();
                queue_.clear();
                return;
            }
        }
    }
}
