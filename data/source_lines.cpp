#include "data/source_lines.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "data/source_error.h"
#include "platform/cp437.h"

namespace datapack {

namespace {

// The code point starting at `at`, advancing `at` past it; none for bytes that
// are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> nextCodePoint(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(s[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The continuation bytes the lead byte announces, the bits it carries, and
    // the smallest code point that needs that many bytes.
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + extra >= s.size()) return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<std::uint8_t>(s[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += extra + 1;
    return c;
}

std::string codePointName(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::vector<std::string> splitSourceLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string toCp437(std::string_view utf8, const std::string& file, int line) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = nextCodePoint(utf8, at);
        if (!c) throw SourceError(file, line, "bytes that are not UTF-8 text");
        const std::optional<std::uint8_t> code = unicodeToCp437(*c);
        if (*c < 0x20 || *c == 0x7F) throw SourceError(file, line, "control character " + codePointName(*c));
        if (code && (*code < 0x20 || *code == 0x7F))
            throw SourceError(file, line,
                              "character " + codePointName(*c) + " would be stored as control code " +
                                  std::to_string(*code));
        if (!code) throw SourceError(file, line, "character " + codePointName(*c) + " is not in code page 437");
        out += static_cast<char>(*code);
    }
    return out;
}

}  // namespace datapack
