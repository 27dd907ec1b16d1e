// platform/access_log.h: one line per request answered (or dropped), to
// standard error or a file of the operator's, and the server's own notes to
// standard error; neither ever keeps an answer waiting.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct AccessRecord {
    std::string remote;   // the client's address: "127.0.0.1", "::1"
    std::chrono::system_clock::time_point when;  // the answer's time
    std::string method;   // as sent; may be empty when the request line could not be read
    std::string target;   // path and query as sent
    std::string version;  // "HTTP/1.1"
    int status = 0;       // the answer's status; 408 for a request dropped unfinished
    std::size_t bodyBytes = 0;  // the bytes of the answer's body the client took (compressed when sent so)
    std::chrono::microseconds took{0};  // from the head's arrival to the answer's last byte taken
    std::string userAgent;  // the User-Agent header as sent; empty when none
};

// 127.0.0.1 [2026-12-25T07:44:21Z] "GET /calendar.ics?state=MN HTTP/1.1" 200 326885 0.84ms "curl/7.88.1"
// The time in UTC to the second; in the quoted request and the quoted
// User-Agent a control character, a byte of 127 or more, '"' and '\' are
// written \xNN, a target longer than 1000 bytes and a User-Agent longer than
// 200 are cut with "..." after them, so that no client can forge or flood a
// line. Ends with '\n'.
std::string accessLogLine(const AccessRecord& record);

// Lines queued by any thread and written whole, in order, by a thread of
// the log's own. A log that does not take its lines (a pipe nobody reads, a
// FIFO without a reader) never blocks the writers: past a bound the lines
// are dropped and counted.
class AccessLog {
public:
    // Standard error.
    AccessLog();
    // The file at `path`, appended to (made with mode 0640 when missing); a
    // FIFO that nobody reads yet is opened without waiting for a reader.
    // Throws std::runtime_error naming the file and the reason.
    explicit AccessLog(const std::string& path);
    // Writes what is queued, waiting at most two seconds for a log that
    // takes nothing; drops the rest.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void write(const AccessRecord& record);
    // "quillmoor: MESSAGE" on standard error, queued likewise.
    void note(std::string_view message);
    // The lines dropped so far.
    std::size_t dropped() const { return dropped_; }

private:
    struct Queued {
        int fd;
        std::string line;
    };
    void enqueue(int fd, std::string line);
    void writeQueued();

    int fd_;
    bool ownsDescriptor_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Queued> queue_;
    std::size_t queuedBytes_ = 0;
    bool ending_ = false;
    std::atomic<std::size_t> dropped_{0};
    std::thread writer_;
};
