#include "platform/terminal/descriptor_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/terminal/end_signal.h"
#include "platform/terminal/running_time.h"

namespace {

// One wait of the loop below; a step of the wait much longer than this was
// spent stopped.
constexpr int pollStepMs = 50;
constexpr std::chrono::milliseconds longestRunningStep{500};

// Waits a little for `fd` to take bytes again.
void waitUntilWritable(int fd) {
    pollfd wanted[2] = {{fd, POLLOUT, 0}, {endSignalDescriptor(), POLLIN, 0}};
    const int ready = ::poll(wanted, wanted[1].fd >= 0 ? 2 : 1, pollStepMs);
    endProgramIfSignalled();
    // A printer port has no poll of its own and always reports itself
    // writable; a short pause keeps the wait from spinning on it.
    if (ready > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

WriteOutcome writeAllWaiting(int fd, std::string_view bytes, std::chrono::milliseconds noProgressLimit) {
    WriteOutcome outcome;
    RunningTime waited(RunningTime::Clock::now(), longestRunningStep);
    while (outcome.written < bytes.size()) {
        const std::string_view rest = bytes.substr(outcome.written);
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written > 0) {
            outcome.written += static_cast<std::size_t>(written);
            waited.restart(RunningTime::Clock::now());
            continue;
        }
        const int error = written < 0 ? errno : EAGAIN;
        if (error == EINTR) {
            endProgramIfSignalled();
            continue;
        }
        if (error != EAGAIN && error != EWOULDBLOCK) {
            outcome.error = error;
            return outcome;
        }
        if (waited.count(RunningTime::Clock::now()) >= noProgressLimit) {
            outcome.error = ETIMEDOUT;
            return outcome;
        }
        waitUntilWritable(fd);
    }
    return outcome;
}
