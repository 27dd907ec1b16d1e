#include "report/csv_field.h"

#include <algorithm>

void appendCsvField(std::string& line, std::string_view field) {
    // A plain loop: find_first_of looks each character up in the set apart.
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(field.begin(), field.end(), special)) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}
