#include "app/places/coordinates.h"

#include <array>
#include <charconv>
#include <optional>

#include "app/places/ascii_text.h"

namespace {

// The parts of a coordinate, in order.
enum Part { DegreesPart, MinutesPart, SecondsPart, partCount };

// The marks that may end each part, in UTF-8.
const std::array<std::array<std::string_view, 3>, partCount> partMarks = {{
    {"\u00B0", "\u00BA", "\u00B0"},  // degree sign; the masculine ordinal typed for it
    {"'", "\u2032", "\u2019"},       // apostrophe, prime, right single quotation mark
    {"\"", "\u2033", "\u201D"},      // quotation mark, double prime, right double quotation mark
}};
// Two apostrophes written for a second mark.
constexpr std::string_view twoApostrophes = "''";

void skipBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

char upperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isLetter(char c) { return upperLetter(c) >= 'A' && upperLetter(c) <= 'Z'; }

// Takes the mark of `part` from the front of `text`; whether there was one.
bool takeMark(std::string_view& text, Part part) {
    if (part == SecondsPart && text.starts_with(twoApostrophes)) {
        text.remove_prefix(twoApostrophes.size());
        return true;
    }
    for (const std::string_view mark : partMarks[part]) {
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            return true;
        }
    }
    return false;
}

// Whether `text` starts with the mark of any part.
bool startsWithMark(std::string_view text) {
    for (int part = DegreesPart; part < partCount; ++part) {
        std::string_view rest = text;
        if (takeMark(rest, static_cast<Part>(part))) return true;
    }
    return false;
}

// Takes an unsigned decimal number (digits with at most one point) from the
// front of `text`; `fraction` tells whether it had a point.
std::optional<double> takeNumber(std::string_view& text, bool& fraction) {
    std::size_t length = 0;
    while (length < text.size() && ((text[length] >= '0' && text[length] <= '9') || text[length] == '.')) ++length;
    const std::string_view digits = text.substr(0, length);
    if (digits.empty() || digits.find('.') != digits.rfind('.') || digits == ".") return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    fraction = digits.find('.') != std::string_view::npos;
    text.remove_prefix(length);
    return value;
}

Coordinate fault(CoordinateFault why) { return {0, why}; }

}  // namespace

Coordinate readCoordinate(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    if (text.empty()) return fault(CoordinateFault::Malformed);

    // The hemisphere letter, after the number or before it.
    std::optional<char> letter;
    if (isLetter(text.back())) {
        letter = upperLetter(text.back());
        text.remove_suffix(1);
    } else if (isLetter(text.front())) {
        letter = upperLetter(text.front());
        text.remove_prefix(1);
    }
    if (letter && *letter != positive && *letter != negative) return fault(CoordinateFault::Malformed);
    text = trimmed(text);

    double sign = letter == negative ? -1 : 1;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        // With a letter the number itself carries no sign.
        if (letter) return fault(CoordinateFault::Malformed);
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }

    std::array<double, partCount> parts = {0, 0, 0};
    int count = 0;
    bool lastHadFraction = false;
    while (!text.empty()) {
        if (count == partCount || lastHadFraction) return fault(CoordinateFault::Malformed);
        const auto part = static_cast<Part>(count);
        const std::optional<double> value = takeNumber(text, lastHadFraction);
        if (!value) return fault(CoordinateFault::Malformed);
        parts[part] = *value;
        ++count;
        skipBlanks(text);
        // A mark must be the mark of this part.
        if (!takeMark(text, part) && startsWithMark(text)) return fault(CoordinateFault::Malformed);
        skipBlanks(text);
    }
    if (count == 0) return fault(CoordinateFault::Malformed);
    if (parts[MinutesPart] >= 60 || parts[SecondsPart] >= 60) return fault(CoordinateFault::SixtyOrMore);
    if (count == 1) return {sign * parts[DegreesPart], CoordinateFault::None};
    return {sign * (parts[DegreesPart] + parts[MinutesPart] / 60 + parts[SecondsPart] / 3600), CoordinateFault::None};
}
