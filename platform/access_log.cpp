#include "platform/access_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace {

// The longest target a line shows whole.
constexpr std::size_t longestLoggedTarget = 1000;

void appendEscaped(std::string& line, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
}

std::string utcSeconds(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::string accessLogLine(const AccessRecord& record) {
    std::string line = record.remote.empty() ? std::string("-") : record.remote;
    line += " [" + utcSeconds(record.when) + "] \"";
    appendEscaped(line, record.method.empty() ? std::string_view("-") : std::string_view(record.method));
    line += ' ';
    if (record.target.size() > longestLoggedTarget) {
        appendEscaped(line, std::string_view(record.target).substr(0, longestLoggedTarget));
        line += "...";
    } else {
        appendEscaped(line, record.target);
    }
    line += ' ';
    appendEscaped(line, record.version);
    char tail[96];
    std::snprintf(tail, sizeof tail, "\" %d %zu %.2fms\n", record.status, record.bodyBytes,
                  static_cast<double>(record.took.count()) / 1000.0);
    line += tail;
    return line;
}

AccessLog::AccessLog() : fd_(STDERR_FILENO), ownsDescriptor_(false) {}

AccessLog::AccessLog(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640)), ownsDescriptor_(true) {
    if (fd_ < 0) throw std::runtime_error("cannot open the log " + path + ": " + std::strerror(errno));
}

AccessLog::~AccessLog() {
    if (ownsDescriptor_) ::close(fd_);
}

void AccessLog::write(const AccessRecord& record) {
    const std::string line = accessLogLine(record);
    const std::lock_guard<std::mutex> lock(writing_);
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A log that cannot be written loses the line, never the answer.
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}
