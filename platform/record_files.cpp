#include "platform/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/device_error.h"

namespace {

// Maps the system's reason for a failed open or read to an error number:
// a missing file is 53; a transient condition (the file is busy, the system
// is out of resources, an interrupted call) is "not ready" 71, which a retry
// may cure; everything else (I/O error, not a regular file, no permission)
// is the media error 72.
int errorNumberFor(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return fileNotFound;
    case EAGAIN:
    case EBUSY:
    case EINTR:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return diskNotReady;
    default:
        return diskMediaError;
    }
}

// Records are mostly read one after the other: a large buffer and no seek
// while the file stands where the next record begins keep a search through
// a big file quick.
constexpr std::size_t readBufferSize = 1 << 16;

class StdioRecordFile final : public RecordFile {
public:
    StdioRecordFile(std::FILE* file, std::size_t recordSize, std::function<void()> beforeRead)
        : file_(file), recordSize_(recordSize), beforeRead_(std::move(beforeRead)) {
        std::setvbuf(file_, nullptr, _IOFBF, readBufferSize);
    }
    ~StdioRecordFile() override { std::fclose(file_); }
    StdioRecordFile(const StdioRecordFile&) = delete;
    StdioRecordFile& operator=(const StdioRecordFile&) = delete;

    std::uint64_t length() override {
        position_.reset();
        if (std::fseek(file_, 0, SEEK_END) != 0) throw DeviceError{errorNumberFor(errno), {}};
        const long end = std::ftell(file_);
        if (end < 0) throw DeviceError{errorNumberFor(errno), {}};
        return static_cast<std::uint64_t>(end);
    }

    std::vector<std::uint8_t> readRecord(std::uint64_t k) override {
        if (beforeRead_) beforeRead_();
        std::vector<std::uint8_t> record(recordSize_, 0);
        if (k == 0) return record;
        const std::uint64_t offset = (k - 1) * recordSize_;
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) - recordSize_) return record;
        if (position_ != offset) {
            position_.reset();
            if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
                throw DeviceError{errorNumberFor(errno), {}};
        }
        std::clearerr(file_);
        const std::size_t got = std::fread(record.data(), 1, recordSize_, file_);
        if (got < recordSize_ && std::ferror(file_)) {
            position_.reset();
            throw DeviceError{errorNumberFor(errno), {}};
        }
        position_ = got == recordSize_ ? std::optional<std::uint64_t>(offset + recordSize_) : std::nullopt;
        return record;  // a short read past the end leaves code 0 bytes
    }

private:
    std::FILE* file_;
    std::size_t recordSize_;
    std::function<void()> beforeRead_;
    std::optional<std::uint64_t> position_;  // where the file stands, when known
};

}  // namespace

DirectoryRecordFiles::DirectoryRecordFiles(std::filesystem::path directory, std::function<void()> beforeRead)
    : DirectoryRecordFiles(std::vector<std::filesystem::path>{std::move(directory)}, std::move(beforeRead)) {}

DirectoryRecordFiles::DirectoryRecordFiles(std::vector<std::filesystem::path> folders, std::function<void()> beforeRead)
    : folders_(std::move(folders)), beforeRead_(std::move(beforeRead)) {}

std::unique_ptr<RecordFile> DirectoryRecordFiles::open(const std::string& name, std::size_t recordSize) {
    // Never created; opened without waiting, so that a named pipe nobody
    // writes cannot hang the program, and then only a regular file is read.
    // A folder without the file passes the search on to the next one.
    int fd = -1;
    std::filesystem::path path;
    for (const std::filesystem::path& folder : folders_) {
        path = folder / name;
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) break;
        const int number = errorNumberFor(errno);
        if (number != fileNotFound) throw DeviceError{number, {}};
    }
    if (fd < 0) throw missingDataFileError(name, folders_);
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // The screen says the disk is bad; a command line says what is there.
        const char* kind = S_ISDIR(status.st_mode)    ? "a folder"
                           : S_ISFIFO(status.st_mode) ? "a named pipe"
                           : S_ISSOCK(status.st_mode) ? "a socket"
                                                      : "a device";
        throw DeviceError{diskMediaError, {}, "the data file " + path.string() + " is " + kind + ", not a file"};
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        throw DeviceError{errorNumberFor(error), {}};
    }
    return std::make_unique<StdioRecordFile>(file, recordSize, beforeRead_);
}
