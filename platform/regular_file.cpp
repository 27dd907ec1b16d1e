#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

using Outcome = RegularFileRead::Outcome;

// Closes the descriptor as the read ends, however it ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return {errno == ENOENT || errno == ENOTDIR ? Outcome::missing : Outcome::unreadable, {}};
    struct stat status = {};
    if (::fstat(file.fd, &status) != 0) return {Outcome::unreadable, {}};
    if (!S_ISREG(status.st_mode)) return {Outcome::notRegular, {}};
    if (static_cast<std::size_t>(status.st_size) > limit) return {Outcome::tooLarge, {}};

    RegularFileRead result{Outcome::read, {}};
    result.bytes.resize(limit + 1);
    std::size_t taken = 0;
    while (taken < result.bytes.size()) {
        const ssize_t got = ::read(file.fd, result.bytes.data() + taken, result.bytes.size() - taken);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return {Outcome::unreadable, {}};
        }
        taken += static_cast<std::size_t>(got);
    }
    if (taken > limit) return {Outcome::tooLarge, {}};
    result.bytes.resize(taken);
    return result;
}
