#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <streambuf>

#include "platform/reader_language.h"

namespace {

// The refusal of an output that cannot be made, in the reader's language.
std::string cannotCreate(const std::string& path, const std::string& why) {
    return filledIn(translated("cannot create {1}: {2}"), {path, why});
}

std::string reason(int error) { return std::strerror(error); }

// The bytes held before they are written: large enough that a long run makes
// few system calls.
constexpr std::size_t bufferSize = 1 << 16;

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

// The temporary file of the output being written, for a signal that ends the
// program before it is committed: a fixed buffer, which a signal handler can
// read without allocating.
char pendingTemporary[PATH_MAX] = {};

void markPending(const std::string& temporary) {
    const std::size_t length = temporary.size() < sizeof pendingTemporary ? temporary.size() : 0;
    pendingTemporary[0] = '\0';
    std::memcpy(pendingTemporary, temporary.data(), length);
    pendingTemporary[length] = '\0';
}

// True when `path` names the file or pipe standard output already is:
// /dev/stdout, /dev/fd/1, or the very file the shell opened.
bool isStandardOutput(const std::string& path) {
    struct stat named {}, out {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && named.st_dev == out.st_dev &&
           named.st_ino == out.st_ino;
}

// A path under /dev, where nothing is ever created.
bool isDeviceFolder(const std::filesystem::path& path) {
    const std::filesystem::path absolute = std::filesystem::absolute(path).lexically_normal();
    return absolute.string().rfind("/dev/", 0) == 0;
}

// The file a path names, through every symbolic link (a dangling link names
// the file to be made); a loop of links is an output that cannot be created.
std::filesystem::path resolvedLinks(const std::string& path) {
    constexpr int mostLinks = 40;  // as the system follows them
    std::filesystem::path target(path);
    for (int links = 0;; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
        if (links == mostLinks) throw OutputFailure{true, cannotCreate(path, reason(ELOOP))};
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) throw OutputFailure{true, cannotCreate(path, error.message())};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

// A hidden name beside the target, so that the rename stays on its file
// system; a short one when the target's own name leaves no room.
std::string temporaryBeside(const std::filesystem::path& target) {
    constexpr std::size_t longestName = NAME_MAX;
    constexpr std::string_view suffix = ".XXXXXX";
    std::string hiddenName(1, '.');
    hiddenName += target.filename().string();
    if (hiddenName.size() + suffix.size() > longestName) hiddenName = ".quillmoor";
    hiddenName += suffix;
    return (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) / hiddenName;
}

}  // namespace

void removePendingOutput() {
    if (pendingTemporary[0] != '\0') ::unlink(pendingTemporary);
}

// Where the bytes go, and the stream onto them.
struct OutputFile::Target final : std::streambuf {
    std::string path;            // as the user named it
    int fd = -1;                 // the descriptor written to
    bool ownsDescriptor = false; // a file or device the output opened itself
    std::string temporaryPath;   // the hidden file beside the target; empty when writing in place
    std::filesystem::path finalPath;
    std::string held;
    std::ostream out{this};

    ~Target() override {
        if (ownsDescriptor && fd >= 0) ::close(fd);
        if (!temporaryPath.empty()) {
            markPending({});
            ::unlink(temporaryPath.c_str());
        }
    }

    [[noreturn]] void writeFailed(int error) const {
        throw OutputFailure{false, path == "-" ? filledIn(translated("cannot write to standard output: {1}"), {reason(error)})
                                        : filledIn(translated("cannot write {1}: {2}"), {path, reason(error)})};
    }

    void flushHeld() {
        if (held.empty()) return;
        if (!writeAll(fd, held)) writeFailed(errno);
        held.clear();
    }

    void append(std::string_view bytes) {
        held.append(bytes);
        if (held.size() >= bufferSize) flushHeld();
    }

    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const char byte = traits_type::to_char_type(c);
            append({&byte, 1});
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override {
        append({data, static_cast<std::size_t>(count)});
        return count;
    }

    // Opens `path` as the user named it.
    void open() {
        if (path == "-" || isStandardOutput(path)) {
            // Written in place, appending where the descriptor does.
            fd = STDOUT_FILENO;
            return;
        }
        const std::filesystem::path target = resolvedLinks(path);
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(target, error);
        if (std::filesystem::is_directory(status))
            throw OutputFailure{true, cannotCreate(path, translated("it is a folder"))};
        if (!std::filesystem::exists(status) && isDeviceFolder(target))
            throw OutputFailure{true, cannotCreate(path, translated("no such device"))};
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            // A device or a pipe (a printer port) takes the bytes as they
            // come; there is no file to replace.
            fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) throw OutputFailure{true, filledIn(translated("cannot open {1}: {2}"), {path, reason(errno)})};
            ownsDescriptor = true;
            return;
        }
        mode_t mode = 0666;
        if (std::filesystem::exists(status)) {
            // Replacing a file takes the right to write it, as > and cp ask,
            // not only the right to write its folder.
            if (::access(target.c_str(), W_OK) != 0) throw OutputFailure{true, cannotCreate(path, reason(errno))};
            struct stat existing {};
            if (::stat(target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
        } else {
            // A new file gets the permissions any new file of the user gets.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        std::string hidden = temporaryBeside(target);
        fd = ::mkstemp(hidden.data());
        if (fd < 0) throw OutputFailure{true, cannotCreate(path, reason(errno))};
        ownsDescriptor = true;
        temporaryPath = std::move(hidden);
        markPending(temporaryPath);
        finalPath = target;
        ::fchmod(fd, mode);
    }

    void commit() {
        flushHeld();
        if (temporaryPath.empty()) {
            if (ownsDescriptor) {
                const int closing = fd;
                fd = -1;
                if (::close(closing) != 0) writeFailed(errno);
            }
            return;
        }
        if (::fsync(fd) != 0) writeFailed(errno);
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) writeFailed(errno);
        if (::rename(temporaryPath.c_str(), finalPath.c_str()) != 0)
            throw OutputFailure{true, cannotCreate(path, reason(errno))};
        temporaryPath.clear();
        markPending({});
    }
};

OutputFile::OutputFile(const std::string& path) : target_(std::make_unique<Target>()) {
    target_->path = path;
    target_->out.exceptions(std::ios::badbit);
    target_->open();
}

OutputFile::~OutputFile() = default;

void OutputFile::write(std::string_view bytes) { target_->append(bytes); }

std::ostream& OutputFile::stream() { return target_->out; }

const std::string& OutputFile::temporaryPath() const { return target_->temporaryPath; }

void OutputFile::commit() { target_->commit(); }

void writeOutputFile(const std::string& path, std::string_view bytes) {
    OutputFile output(path);
    output.write(bytes);
    output.commit();
}
