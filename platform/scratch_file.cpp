#include "platform/scratch_file.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/device_error.h"

ScratchFile::ScratchFile(const std::string& stem) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + stem + ".XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw DeviceError{printerOffLine, ""};
    ::close(fd);
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }
