#include "data/state_table.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <vector>

#include "data/source_error.h"
#include "data/source_lines.h"

namespace datapack {

namespace {

constexpr std::size_t fieldsPerLine = 8;
constexpr std::size_t nameWidth = 14;
constexpr std::size_t numberWidth = 6;

// Hours behind Greenwich that a standard-time zone can be.
constexpr int fewestZoneHours = -14;
constexpr int mostZoneHours = 12;

// Where one line of the table is being read, for the messages.
struct Place {
    const std::string& file;
    int line;
};

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A ddd.mm field: 1 to 3 digits of degrees up to `maxDegrees`, a point, and
// two digits of minutes below 60. Kept as text: the record holds it as written.
std::string degreesAndMinutes(std::string_view text, const char* what, int maxDegrees, const Place& at) {
    const std::size_t point = text.find('.');
    const std::string_view degrees = text.substr(0, point);
    const std::string_view minutes = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (!allDigits(degrees) || degrees.size() > 3 || minutes.size() != 2 || !allDigits(minutes))
        throw SourceError(at.file, at.line,
                          std::string(what) + " \"" + std::string(text) + "\" is not degrees and minutes ddd.mm");
    const int d = std::stoi(std::string(degrees));
    const int m = std::stoi(std::string(minutes));
    if (m > 59 || d > maxDegrees || (d == maxDegrees && m > 0))
        throw SourceError(at.file, at.line, std::string(what) + " " + std::string(text) + " is out of range");
    return std::string(text);
}

int wholeNumber(std::string_view text, const char* what, int low, int high, const Place& at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw SourceError(at.file, at.line, std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
    if (value < low || value > high)
        throw SourceError(at.file, at.line,
                          std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                              " to " + std::to_string(high));
    return value;
}

void appendLittleEndian16(std::string& out, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

void appendRightAligned(std::string& out, const std::string& text, std::size_t width) {
    out.append(width - text.size(), ' ');
    out += text;
}

// One line of the table as its 32-byte record.
std::string packStateLine(std::string_view line, const Place& at, std::map<std::string, int>& lineOfCode) {
    const std::vector<std::string_view> fields = splitFields(line);
    if (fields.size() != fieldsPerLine)
        throw SourceError(at.file, at.line,
                          std::to_string(fields.size()) + " fields; a state line has " +
                              std::to_string(fieldsPerLine) + " separated by tabs");

    const std::string code = toCp437(fields[0], at.file, at.line);
    if (code.size() != 2 || code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        throw SourceError(at.file, at.line, "code \"" + code + "\" is not two capital letters");
    if (const auto [earlier, isNew] = lineOfCode.emplace(code, at.line); !isNew)
        throw SourceError(at.file, at.line, "code " + code + " again; first on line " + std::to_string(earlier->second));

    const std::string name = toCp437(fields[1], at.file, at.line);
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        throw SourceError(at.file, at.line, "name \"" + name + "\" is empty or starts or ends with a blank");
    if (name.size() > nameWidth)
        throw SourceError(at.file, at.line,
                          "name \"" + name + "\" has " + std::to_string(name.size()) + " characters; at most " +
                              std::to_string(nameWidth) + " fit");

    const std::string longitude = degreesAndMinutes(fields[2], "longitude", 360, at);
    const std::string latitude = degreesAndMinutes(fields[3], "latitude", 90, at);
    const int zone = wholeNumber(fields[4], "time zone", fewestZoneHours, mostZoneHours, at);
    const int accuracy = wholeNumber(fields[5], "accuracy", 0, INT16_MAX, at);
    degreesAndMinutes(fields[6], "east extreme", 360, at);
    degreesAndMinutes(fields[7], "west extreme", 360, at);

    std::string record = code + name;
    record.append(nameWidth - name.size(), ' ');
    appendRightAligned(record, longitude, numberWidth);
    appendRightAligned(record, latitude, numberWidth);
    appendLittleEndian16(record, zone);
    appendLittleEndian16(record, accuracy);
    return record;
}

}  // namespace

std::string packStateTable(std::string_view source, const std::string& file) {
    const std::vector<std::string> lines = splitSourceLines(source);
    std::string records;
    std::map<std::string, int> lineOfCode;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.front() == '#') continue;
        records += packStateLine(line, Place{file, static_cast<int>(i) + 1}, lineOfCode);
    }
    if (records.empty()) throw SourceError(file, static_cast<int>(lines.size()) + 1, "the table holds no states");
    return records;
}

}  // namespace datapack
