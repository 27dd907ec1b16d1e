// platform/mapped_file.h: a file's bytes mapped read-only into memory, so
// that a reader touches only the pages it reads.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

// The bytes of a mapped file; unmapped when the last owner lets it go.
class MappedFile {
public:
    // The file at `path` mapped whole; null when it cannot be opened, is not
    // a regular file, is empty or cannot be mapped.
    static std::shared_ptr<const MappedFile> map(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return bytes_; }

private:
    explicit MappedFile(std::string_view bytes) : bytes_(bytes) {}
    std::string_view bytes_;
};
