#include "data/source_lines.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "data/source_error.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace datapack {

namespace {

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
        const std::optional<char32_t> c = nextUtf8Character(utf8, at);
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
