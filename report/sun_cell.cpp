#include "report/sun_cell.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t timeWidth = 5;
constexpr std::size_t cellWidth = 2 * timeWidth;

// A five-character field as given, cut or filled with blanks.
std::string inField(std::string_view text) {
    std::string field(text.substr(0, timeWidth));
    field.resize(timeWidth, ' ');
    return field;
}

std::string withoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string withoutColon(std::string text) {
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) text.erase(colon, 1);
    return text;
}

bool isTime(std::string_view text) { return text.find(':') != std::string_view::npos; }

}  // namespace

std::string sunCellText(std::string_view sunrise, std::string_view sunset, std::string_view sunsetSuffix) {
    const std::string rise = inField(sunrise);
    const std::string set = inField(sunset);
    const bool afterMidnight = isTime(set) && sunsetSuffix == "a";
    if (!isTime(set) || (set[0] == ' ' && !afterMidnight)) return rise + set;
    std::string first = withoutLeadingBlanks(rise);
    std::string second = withoutLeadingBlanks(set);
    if (afterMidnight) {
        // 12:39 after midnight reads 0:39 (built anew and appended: GCC 12
        // misreads a replace or an insert at the front as an overlapping copy).
        if (second.starts_with("12:")) {
            std::string midnight(1, '0');
            midnight.append(second, 2);
            second = std::move(midnight);
        }
        second += 'a';
    }
    if (first.size() + 1 + second.size() > cellWidth) {
        first = withoutColon(first);
        second = withoutColon(second);
    }
    std::string cell = first + ' ' + second;
    if (cell.size() > cellWidth) cell.resize(cellWidth);
    return std::string(cellWidth - cell.size(), ' ') + cell;
}
