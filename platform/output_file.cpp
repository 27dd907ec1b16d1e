#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes every byte to `fd`; false with errno set when a write fails.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Removes the temporary file unless it has been renamed into place (its
// path is then cleared).
struct TemporaryFile {
    std::string path;
    int fd = -1;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

}  // namespace

void writeOutputFile(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        if (!writeAll(STDOUT_FILENO, bytes))
            throw OutputFailure{false, "cannot write to standard output: " + reason(errno)};
        return;
    }
    std::error_code error;
    std::filesystem::path target(path);
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (std::filesystem::is_directory(status)) throw OutputFailure{true, "cannot create " + path + ": it is a folder"};
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device or a pipe (a printer port, /dev/stdout) takes the bytes as
        // they come; there is no file to replace.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) throw OutputFailure{true, "cannot open " + path + ": " + reason(errno)};
        const bool written = writeAll(fd, bytes);
        const int writeError = errno;
        if (::close(fd) != 0 || !written)
            throw OutputFailure{false, "cannot write " + path + ": " + reason(written ? errno : writeError)};
        return;
    }
    // A link to a file: the file it names is replaced, the link stays.
    mode_t mode = 0666;
    if (std::filesystem::exists(status)) {
        target = std::filesystem::canonical(target, error);
        if (error) throw OutputFailure{true, "cannot create " + path + ": " + error.message()};
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
    } else {
        // A new file gets the permissions any new file of the user gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A hidden name beside the target, so that the rename stays on its file
    // system.
    std::string hiddenName(1, '.');
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    TemporaryFile temporary;
    temporary.path = (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) / hiddenName;
    temporary.fd = ::mkstemp(temporary.path.data());
    if (temporary.fd < 0) {
        const int createError = errno;
        temporary.path.clear();
        throw OutputFailure{true, "cannot create " + path + ": " + reason(createError)};
    }
    ::fchmod(temporary.fd, mode);
    if (!writeAll(temporary.fd, bytes) || ::fsync(temporary.fd) != 0)
        throw OutputFailure{false, "cannot write " + path + ": " + reason(errno)};
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0) throw OutputFailure{false, "cannot write " + path + ": " + reason(errno)};
    if (::rename(temporary.path.c_str(), target.c_str()) != 0)
        throw OutputFailure{true, "cannot create " + path + ": " + reason(errno)};
    temporary.path.clear();
}
