#include "report/ics_text_line.h"

#include <array>

namespace {

// The longest line's octets before its CR LF, the blank that opens a
// continued line counted.
constexpr std::size_t lineOctets = 75;

// What a value's octet is written as: itself, after a backslash (a line
// break as \n), or not at all (the value is left to libical).
enum class OctetKind : unsigned char { Plain, Escaped, Refused };

constexpr std::array<OctetKind, 256> octetKinds = [] {
    std::array<OctetKind, 256> kinds{};
    for (std::size_t octet = 0; octet < 0x20; ++octet) kinds[octet] = OctetKind::Refused;
    kinds['"'] = OctetKind::Refused;
    kinds[0x7F] = OctetKind::Refused;
    for (const unsigned char c : {'\n', '\\', ';', ','}) kinds[c] = OctetKind::Escaped;
    return kinds;
}();

bool breaksAfter(char c) { return c == ' ' || c == ':' || c == ';'; }

// Where the line that starts at `start` of the unfolded `text` ends.
std::size_t lineEnd(std::string_view text, std::size_t start) {
    if (text.size() - start < lineOctets) return text.size();
    // After the last break character within the line's first 74 octets.
    for (std::size_t at = start + lineOctets - 2; at > start; --at)
        if (breaksAfter(text[at])) return at + 1;
    // Else before the last character (an ASCII octet or a UTF-8 lead octet)
    // that keeps the line within 74 octets.
    for (std::size_t at = start + lineOctets - 1; at > start; --at) {
        const auto octet = static_cast<unsigned char>(text[at]);
        if ((octet & 0x80U) == 0 || (octet & 0xC0U) == 0xC0U) return at;
    }
    return start + lineOctets - 1;
}

}  // namespace

bool appendTextPropertyLine(std::string& out, std::string_view name, std::string_view value) {
    // The whole line unfolded, with its CR LF, which the last line's length
    // counts when it is folded: room for every octet escaped first.
    std::string line(name.size() + 1 + 2 * value.size() + 2, '\0');
    char* at = line.data();
    at += name.copy(at, name.size());
    *at++ = ':';
    for (const char c : value) {
        switch (octetKinds[static_cast<unsigned char>(c)]) {
        case OctetKind::Plain:
            *at++ = c;
            break;
        case OctetKind::Escaped:
            *at++ = '\\';
            *at++ = c == '\n' ? 'n' : c;
            break;
        case OctetKind::Refused:
            return false;
        }
    }
    *at++ = '\r';
    *at++ = '\n';
    line.resize(static_cast<std::size_t>(at - line.data()));
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = lineEnd(line, start);
        if (start > 0) out += "\r\n ";
        out.append(line, start, end - start);
        start = end;
    }
    return true;
}
