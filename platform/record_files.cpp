#include "platform/record_files.h"

#include <cerrno>
#include <cstdio>
#include <limits>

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

class StdioRecordFile final : public RecordFile {
public:
    StdioRecordFile(std::FILE* file, std::size_t recordSize) : file_(file), recordSize_(recordSize) {}
    ~StdioRecordFile() override { std::fclose(file_); }
    StdioRecordFile(const StdioRecordFile&) = delete;
    StdioRecordFile& operator=(const StdioRecordFile&) = delete;

    std::uint64_t length() override {
        if (std::fseek(file_, 0, SEEK_END) != 0) throw DeviceError{errorNumberFor(errno), {}};
        const long end = std::ftell(file_);
        if (end < 0) throw DeviceError{errorNumberFor(errno), {}};
        return static_cast<std::uint64_t>(end);
    }

    std::vector<std::uint8_t> readRecord(std::uint64_t k) override {
        std::vector<std::uint8_t> record(recordSize_, 0);
        if (k == 0) return record;
        const std::uint64_t offset = (k - 1) * recordSize_;
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) - recordSize_) return record;
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
            throw DeviceError{errorNumberFor(errno), {}};
        std::clearerr(file_);
        const std::size_t got = std::fread(record.data(), 1, recordSize_, file_);
        if (got < recordSize_ && std::ferror(file_)) throw DeviceError{errorNumberFor(errno), {}};
        return record;  // a short read past the end leaves code 0 bytes
    }

private:
    std::FILE* file_;
    std::size_t recordSize_;
};

}  // namespace

DirectoryRecordFiles::DirectoryRecordFiles(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::unique_ptr<RecordFile> DirectoryRecordFiles::open(const std::string& name, std::size_t recordSize) {
    // "rb" never creates the file.
    std::FILE* file = std::fopen((directory_ / name).c_str(), "rb");
    if (file == nullptr) {
        const int number = errorNumberFor(errno);
        throw DeviceError{number, number == fileNotFound ? name : std::string{}};
    }
    return std::make_unique<StdioRecordFile>(file, recordSize);
}
