// platform/scratch_file.h: a file of its own in the temporary folder.
#pragma once

#include <string>

// A new empty file in $TMPDIR (else /tmp), named after `stem`, removed when
// the object goes. Throws DeviceError (printerOffLine) when none can be made.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& stem);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
