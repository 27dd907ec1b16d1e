#include "platform/terminal/descriptor_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/terminal/end_signal.h"

namespace {

// Waits a little for `fd` to take bytes again.
void waitUntilWritable(int fd) {
    pollfd wanted{fd, POLLOUT, 0};
    const int ready = ::poll(&wanted, 1, 50);
    if (ready < 0 && errno == EINTR) endProgramIfSignalled();
    // A printer port has no poll of its own and always reports itself
    // writable; a short pause keeps the wait from spinning on it.
    if (ready > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

int writeAllWaiting(int fd, std::string_view bytes, std::chrono::milliseconds noProgressLimit) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + noProgressLimit;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            deadline = Clock::now() + noProgressLimit;
            continue;
        }
        const int error = written < 0 ? errno : EAGAIN;
        if (error == EINTR) {
            endProgramIfSignalled();
            continue;
        }
        if (error != EAGAIN && error != EWOULDBLOCK) return error;
        if (Clock::now() >= deadline) return ETIMEDOUT;
        waitUntilWritable(fd);
    }
    return 0;
}
