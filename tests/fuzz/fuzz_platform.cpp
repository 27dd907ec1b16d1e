#include "tests/fuzz/fuzz_platform.h"

#include "platform/device_error.h"

namespace {

// An open record file over the memory of MemoryRecordFiles; records past
// the end read as code 0, as on disk.
class MemoryRecordFile final : public RecordFile {
public:
    MemoryRecordFile(MemoryRecordFiles& files, std::size_t recordSize) : files_(files), recordSize_(recordSize) {}

    std::uint64_t length() override {
        files_.operate();
        return files_.bytes().size();
    }

    std::vector<std::uint8_t> readRecord(std::uint64_t k) override {
        files_.operate();
        std::vector<std::uint8_t> record(recordSize_, 0);
        const std::string& bytes = files_.bytes();
        if (k == 0 || k - 1 >= bytes.size() / recordSize_ + 1) return record;
        const std::size_t offset = static_cast<std::size_t>(k - 1) * recordSize_;
        for (std::size_t i = 0; i < recordSize_ && offset + i < bytes.size(); ++i)
            record[i] = static_cast<std::uint8_t>(bytes[offset + i]);
        return record;
    }

private:
    MemoryRecordFiles& files_;
    std::size_t recordSize_;
};

}  // namespace

std::unique_ptr<RecordFile> MemoryRecordFiles::open(const std::string& name, std::size_t recordSize) {
    operate();
    if (name != name_) throw DeviceError{fileNotFound, name};
    return std::make_unique<MemoryRecordFile>(*this, recordSize);
}

void MemoryRecordFiles::operate() {
    if (++operations_ == fault_.operation) throw DeviceError{fault_.number, {}};
}
