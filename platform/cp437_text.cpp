#include "platform/cp437_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

std::optional<std::string> utf8ToCp437(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = nextUtf8Character(utf8, at);
        if (!c) return std::nullopt;
        const std::optional<std::uint8_t> code = unicodeToCp437(*c);
        if (!code) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}
