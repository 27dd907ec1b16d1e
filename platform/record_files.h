// platform/record_files.h: files of fixed-length records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One open file of fixed-length records. Closed when destroyed.
class RecordFile {
public:
    virtual ~RecordFile() = default;
    // The file's length in bytes.
    virtual std::uint64_t length() = 0;
    // Record k (counted from 1) of `recordSize` bytes. Bytes past the end of
    // the file read as code 0. Throws DeviceError (diskNotReady,
    // diskMediaError) when the read fails.
    virtual std::vector<std::uint8_t> readRecord(std::uint64_t k) = 0;
};

class RecordFiles {
public:
    virtual ~RecordFiles() = default;
    // Opens the named file for reading records of `recordSize` bytes. Throws
    // DeviceError{fileNotFound, name} when it does not exist (it is never
    // created), diskMediaError when it is not a regular file (a folder, a
    // named pipe, a device: it is never waited on), and diskNotReady or
    // diskMediaError for other failures.
    virtual std::unique_ptr<RecordFile> open(const std::string& name, std::size_t recordSize) = 0;
};

// Record files of the file system, each taken from the first of a list of
// folders that holds it (the data folders in the program, a temporary one in
// tests). `beforeRead` runs before every record read, so that a search
// through a huge file can be interrupted (it may throw; the program ends
// there when a signal asked it to).
class DirectoryRecordFiles final : public RecordFiles {
public:
    explicit DirectoryRecordFiles(std::filesystem::path directory = ".", std::function<void()> beforeRead = {});
    // `folders` in the order they are searched; at least one.
    explicit DirectoryRecordFiles(std::vector<std::filesystem::path> folders, std::function<void()> beforeRead = {});
    // A file that none of the folders holds is DeviceError{fileNotFound,
    // name} with every folder in foldersSearched; any other failure to open
    // it in the first folder where it is comes back as RecordFiles says.
    std::unique_ptr<RecordFile> open(const std::string& name, std::size_t recordSize) override;

private:
    std::vector<std::filesystem::path> folders_;
    std::function<void()> beforeRead_;
};
