#include "platform/user_message.h"

#include <cstdio>

std::string userLine(std::string_view message) {
    std::string line = "quillmoor: ";
    line += message;
    line += '\n';
    return line;
}

void tellUser(std::string_view message) {
    const std::string line = userLine(message);
    std::fputs(line.c_str(), stderr);
}
