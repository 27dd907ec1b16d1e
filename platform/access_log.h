// platform/access_log.h: one line per request answered (or dropped), to
// standard error or a file of the operator's.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

struct AccessRecord {
    std::string remote;   // the client's address: "127.0.0.1", "::1"
    std::chrono::system_clock::time_point when;  // the answer's time
    std::string method;   // as sent; may be empty when the request line could not be read
    std::string target;   // path and query as sent
    std::string version;  // "HTTP/1.1"
    int status = 0;       // the answer's status; 408 for a request dropped unfinished
    std::size_t bodyBytes = 0;  // the answer's body as sent (compressed when the client took it so)
    std::chrono::microseconds took{0};  // from the head's arrival to the answer written
};

// 127.0.0.1 [2026-12-25T07:44:21Z] "GET /calendar.ics?state=MN HTTP/1.1" 200 326885 0.84ms
// The time in UTC to the second; in the quoted request a control
// character, a byte of 127 or more, '"' and '\' are written \xNN, and a
// target longer than 1000 bytes is cut with "..." after it, so that no
// client can forge or flood a line. Ends with '\n'.
std::string accessLogLine(const AccessRecord& record);

// Lines written whole, one write each, by any thread.
class AccessLog {
public:
    // Standard error.
    AccessLog();
    // The file at `path`, appended to (made with mode 0640 when missing).
    // Throws std::runtime_error naming the file and the reason.
    explicit AccessLog(const std::string& path);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void write(const AccessRecord& record);

private:
    int fd_;
    bool ownsDescriptor_;
    std::mutex writing_;
};
