#include "report/ics_text_line.h"

namespace {

// The longest line's octets before its CR LF, the blank that opens a
// continued line counted.
constexpr std::size_t lineOctets = 75;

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
    std::string line;
    line.reserve(name.size() + 1 + value.size() + value.size() / 8 + 8);
    line.append(name).push_back(':');
    for (const char c : value) {
        const auto octet = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\\' || c == ';' || c == ',') {
            line += '\\';
            line += c;
        } else if (octet < 0x20U || c == '"' || octet == 0x7FU) {
            return false;
        } else {
            line += c;
        }
    }
    // The line is folded with its CR LF, which the last line's length counts.
    line += "\r\n";
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = lineEnd(line, start);
        if (start > 0) out += "\r\n ";
        out.append(line, start, end - start);
        start = end;
    }
    return true;
}
