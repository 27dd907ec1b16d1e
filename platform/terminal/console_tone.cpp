#include "platform/terminal/console_tone.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/terminal/end_signal.h"

namespace {

// The PC speaker's input device, present where the pcspkr driver runs.
constexpr const char* speakerDevice = "/dev/input/by-path/platform-pcspkr-event-spkr";

// The frequency of the timer that divides down to the tone's pitch.
constexpr int timerHertz = 1193182;

bool writeToneEvent(int fd, int hertz) {
    input_event event = {};
    event.type = EV_SND;
    event.code = SND_TONE;
    event.value = hertz;
    return ::write(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

// Waits `seconds`, ending early only when a signal asks the program to end.
void pauseFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - now).count();
        const timespec wait = {static_cast<std::time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        if (::nanosleep(&wait, nullptr) != 0 && errno == EINTR && endSignalReceived() != 0) return;
    }
}

}  // namespace

ConsoleTone::ConsoleTone(std::function<void()> beforeTone) : beforeTone_(std::move(beforeTone)) {
    fd_ = ::open(speakerDevice, O_WRONLY | O_CLOEXEC);
    if (fd_ >= 0 && writeToneEvent(fd_, 0)) {
        speaker_ = Speaker::inputDevice;
        return;
    }
    if (fd_ >= 0) ::close(fd_);
    // The console's tone generator answers only on a virtual console that is
    // this process's own terminal (or with the right privilege); a silent
    // request tells whether it will.
    fd_ = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0 && ::ioctl(fd_, KDMKTONE, 0) == 0) {
        speaker_ = Speaker::console;
        return;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

ConsoleTone::~ConsoleTone() {
    stop();
    if (fd_ >= 0) ::close(fd_);
}

void ConsoleTone::sound(int hertz, int ticks) {
    endProgramIfSignalled();
    beforeTone_();
    const double seconds = std::max(ticks, 0) * clockTickSeconds;
    if (hertz > 0 && ticks > 0) start(hertz, static_cast<int>(std::lround(seconds * 1000)));
    pauseFor(seconds);
    stop();
    endProgramIfSignalled();
}

void ConsoleTone::start(int hertz, int milliseconds) {
    switch (speaker_) {
    case Speaker::inputDevice:
        writeToneEvent(fd_, hertz);
        break;
    case Speaker::console: {
        // The console ends the tone by itself after its length, even if this
        // program is gone by then.
        const int period = std::clamp(timerHertz / hertz, 1, 0xFFFF);
        ::ioctl(fd_, KDMKTONE, (std::min(milliseconds, 0xFFFF) << 16) | period);
        break;
    }
    case Speaker::none:
        break;
    }
}

void ConsoleTone::stop() {
    switch (speaker_) {
    case Speaker::inputDevice:
        writeToneEvent(fd_, 0);
        break;
    case Speaker::console:
        ::ioctl(fd_, KDMKTONE, 0);
        break;
    case Speaker::none:
        break;
    }
}
