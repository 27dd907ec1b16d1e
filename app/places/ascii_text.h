// app/places/ascii_text.h: letter case and blanks of typed text, ASCII only (other
// bytes, UTF-8 included, pass unchanged).
#pragma once

#include <string>
#include <string_view>

// Letters a-z as A-Z; every other character unchanged.
inline std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// `text` without the blanks (spaces) at its start and end.
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
