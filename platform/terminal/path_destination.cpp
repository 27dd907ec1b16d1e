#include "platform/terminal/path_destination.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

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

    void write(std::string_view bytes) override {
        const int error = writeAllWaiting(fd_, bytes, printerNoProgressLimit);
        if (error != 0) throw DeviceError{printerErrorNumberForWrite(error, reportsOffLine()), {}};
    }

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

// A named pipe whose reader has gone can take no more bytes; writing to it
// must give EPIPE, not end this program by SIGPIPE.
void ignoreBrokenPipes() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

// A printer port is told to fail a write on paper out or off line instead of
// retrying it for ever, and its status is checked before the first byte.
// Returns the failure the status shows, or 0.
int preparePrinterPort(int fd) {
    ::ioctl(fd, LPABORT, 1);
    int status = 0;
    if (::ioctl(fd, LPGETSTATUS, &status) == 0) return printerErrorNumberForStatus(status);
    return errno == ENODEV ? printerOffLine : 0;  // no printer bound to the port
}

}  // namespace

std::unique_ptr<PrinterDestination> openPathDestination(const std::string& path) {
    ignoreBrokenPipes();
    const bool mayCreate = !path.starts_with("/dev/");
    // Non-blocking, so that a busy or stuck device makes the write wait with
    // a deadline instead of hanging the program.
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) throw DeviceError{printerErrorNumberForOpen(errno), {}};
    const bool printerPort = isPrinterPort(fd);
    if (printerPort) {
        if (const int number = preparePrinterPort(fd); number != 0) {
            ::close(fd);
            throw DeviceError{number, {}};
        }
    }
    return std::make_unique<PathDestination>(fd, printerPort);
}
