#include "platform/terminal/path_destination.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/device_error.h"
#include "platform/terminal/descriptor_writer.h"
#include "platform/terminal/printer_error_numbers.h"

namespace {

// Character-device majors of the printer ports: the parallel port (lp) and
// USB printers (usblp).
constexpr unsigned parallelPrinterMajor = 6;
constexpr unsigned usbPrinterMajor = 180;

bool isPrinterPort(int fd) {
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) return false;
    const unsigned deviceMajor = major(status.st_rdev);
    return deviceMajor == parallelPrinterMajor || deviceMajor == usbPrinterMajor;
}

class PathDestination final : public PrinterDestination {
public:
    PathDestination(int fd, bool printerPort) : fd_(fd), printerPort_(printerPort) {}
    ~PathDestination() override { close(); }
    PathDestination(const PathDestination&) = delete;
    PathDestination& operator=(const PathDestination&) = delete;

    // The bytes a file or device took before it failed are on the paper: the
    // retry, on the path opened afresh, sends only the rest.
    void write(std::string_view bytes) override {
        const WriteOutcome outcome = writeAllWaiting(fd_, bytes, printerNoProgressLimit);
        if (outcome.error != 0)
            throw DestinationFailure{{printerErrorNumberForWrite(outcome.error, reportsOffLine()), {}},
                                     outcome.written, false};
    }

    void finish() override { close(); }

    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    bool reportsOffLine() const {
        int status = 0;
        return printerPort_ && ::ioctl(fd_, LPGETSTATUS, &status) == 0 && statusSaysOffLine(status);
    }

    int fd_;
    bool printerPort_;
};

// A printer port is told to fail a write on paper out or off line instead of
// retrying it for ever, and its status is checked before the first byte.
// Returns the failure the status shows, or 0.
int preparePrinterPort(int fd) {
    ::ioctl(fd, LPABORT, 1);
    int status = 0;
    if (::ioctl(fd, LPGETSTATUS, &status) == 0) return printerErrorNumberForStatus(status);
    return errno == ENODEV ? printerOffLine : 0;  // no printer bound to the port
}

// True when `fd` is the terminal this program runs in (also reached as
// /dev/tty or /dev/stdout): printer codes there would garble the user's own
// screen, so it is no printer. Other terminals (a serial printer) are.
bool isOwnTerminal(int fd) {
    struct stat status = {};
    if (::isatty(fd) == 0 || ::fstat(fd, &status) != 0) return false;
    if (status.st_rdev == makedev(5, 0)) return true;  // /dev/tty
    for (const int own : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat ownStatus = {};
        if (::isatty(own) != 0 && ::fstat(own, &ownStatus) == 0 && ownStatus.st_rdev == status.st_rdev) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<PrinterDestination> openPathDestination(const std::string& path) {
    const bool mayCreate = !path.starts_with("/dev/");
    // Non-blocking, so that a busy or stuck device makes the write wait with
    // a deadline instead of hanging the program, and a named pipe that
    // nobody reads is "not on line" at once (ENXIO) instead of a hang.
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) throw DeviceError{printerErrorNumberForOpen(errno), {}};
    if (isOwnTerminal(fd)) {
        ::close(fd);
        throw DeviceError{printerOffLine, {}};
    }
    const bool printerPort = isPrinterPort(fd);
    if (printerPort) {
        if (const int number = preparePrinterPort(fd); number != 0) {
            ::close(fd);
            throw DeviceError{number, {}};
        }
    }
    return std::make_unique<PathDestination>(fd, printerPort);
}
