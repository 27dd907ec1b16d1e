#include "report/ical_text_line.h"

#include <cstddef>

namespace {

// The longest line, octets, the leading blank of a folded line included.
constexpr std::size_t longestLine = 75;

// Where the line that starts at `start` of `text` ends: all of the rest when
// it is shorter than a line; else after the last ';', ':' or blank before
// the line's last octet; else before the last octet that starts a
// character; else at 74 octets.
std::size_t lineEnd(std::string_view text, std::size_t start) {
    const std::size_t left = text.size() - start;
    if (left < longestLine) return text.size();
    for (std::size_t at = start + longestLine - 2; at > start; --at)
        if (text[at] == ';' || text[at] == ':' || text[at] == ' ') return at + 1;
    for (std::size_t at = start + longestLine - 1; at > start; --at) {
        const auto octet = static_cast<unsigned char>(text[at]);
        if ((octet & 0x80) == 0 || (octet & 0xC0) == 0xC0) return at;
    }
    return start + longestLine - 1;
}

}  // namespace

std::optional<std::string> icalTextLine(std::string_view name, std::string_view text) {
    // Written through a pointer into room for every character escaped, then
    // cut to what was written.
    std::string line(name.size() + 1 + 2 * text.size() + 2, '\0');
    char* at = line.data();
    name.copy(at, name.size());
    at += name.size();
    *at++ = ':';
    for (const char c : text) {
        const auto octet = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"' || (octet < 0x20 && c != '\n') || octet == 0x7F) return std::nullopt;
        if (c == '\n') {
            *at++ = '\\';
            *at++ = 'n';
            continue;
        }
        if (c == ',' || c == ';') *at++ = '\\';
        *at++ = c;
    }
    *at++ = '\r';
    *at++ = '\n';
    line.resize(static_cast<std::size_t>(at - line.data()));
    // The line is folded with its end.
    if (line.size() < longestLine) return line;
    std::string folded;
    folded.reserve(line.size() + line.size() / 32 + 4);
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = lineEnd(line, start);
        if (start > 0) folded += "\r\n ";
        folded.append(line, start, end - start);
        start = end;
    }
    return folded;
}
