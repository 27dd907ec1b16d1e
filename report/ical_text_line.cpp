#include "report/ical_text_line.h"

#include <array>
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

// What becomes of each octet of a text: itself, itself after a backslash,
// "\n", or nothing (the text is libical's to write).
enum class Octet : unsigned char { Plain, Escaped, LineFeed, Refused };
constexpr std::array<Octet, 256> octets = [] {
    std::array<Octet, 256> all{};
    for (std::size_t octet = 0; octet < 0x20; ++octet) all[octet] = Octet::Refused;
    all[0x7F] = Octet::Refused;
    all['\\'] = Octet::Refused;
    all['"'] = Octet::Refused;
    all['\n'] = Octet::LineFeed;
    all[','] = Octet::Escaped;
    all[';'] = Octet::Escaped;
    return all;
}();

}  // namespace

bool appendIcalTextLine(std::string& out, std::string_view name, std::string_view text) {
    // Written through a pointer into the thread's room for every character
    // escaped, then cut to what was written.
    thread_local std::string line;
    line.resize(name.size() + 1 + 2 * text.size() + 2);
    char* at = line.data();
    name.copy(at, name.size());
    at += name.size();
    *at++ = ':';
    for (const char c : text) {
        switch (octets[static_cast<unsigned char>(c)]) {
        case Octet::Plain:
            *at++ = c;
            break;
        case Octet::Escaped:
            *at++ = '\\';
            *at++ = c;
            break;
        case Octet::LineFeed:
            *at++ = '\\';
            *at++ = 'n';
            break;
        case Octet::Refused:
            return false;
        }
    }
    *at++ = '\r';
    *at++ = '\n';
    line.resize(static_cast<std::size_t>(at - line.data()));
    // The line is folded with its end.
    if (line.size() < longestLine) {
        out += line;
        return true;
    }
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = lineEnd(line, start);
        if (start > 0) out += "\r\n ";
        out.append(line, start, end - start);
        start = end;
    }
    return true;
}

std::optional<std::string> icalTextLine(std::string_view name, std::string_view text) {
    std::string line;
    if (!appendIcalTextLine(line, name, text)) return std::nullopt;
    return line;
}
