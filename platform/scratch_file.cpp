#include "platform/scratch_file.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/device_error.h"

ScratchFile::ScratchFile(const std::string& stem) {
    const char* variable = std::getenv("TMPDIR");
    const std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    path_ = folder + "/" + stem + ".XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw DeviceError{printerOffLine, {}, "no temporary file can be made in " + folder};
    ::close(fd);
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }
