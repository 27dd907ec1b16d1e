// platform/hand_over.h: starting another program in place of this one.
#pragma once

#include <string>

class HandOver {
public:
    virtual ~HandOver() = default;
    // Ends this program and starts the named program in its place; nothing is
    // passed to it. Returns only by throwing DeviceError{fileNotFound, name}
    // when the program cannot be found or started.
    virtual void handOverTo(const std::string& programName) = 0;
};
