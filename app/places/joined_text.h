// app/places/joined_text.h: a message from its pieces.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pieces one after the other. Appending to one string keeps GCC 12's
// restrict check quiet in optimised builds, where "text" + std::string(...)
// chains raise a false warning.
inline std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}
