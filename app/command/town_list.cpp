#include "app/command/town_list.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/reader_language.h"
#include "platform/utf8.h"
#include "report/csv_field.h"

namespace {

constexpr std::size_t columnCount = 6;
using Row = std::array<std::string, columnCount>;

constexpr std::string_view columnGap = "  ";

// A number with a fixed count of decimals, locale-free.
std::string fixed(double value, int decimals) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return {text, written.ptr};
}

// The shortest text that reads back as `value`.
std::string shortest(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return {text, written.ptr};
}

// "46.78N 92.11W".
std::string positionText(const Town& town) {
    return fixed(std::fabs(town.latitude), 2) + (town.latitude < 0 ? "S " : "N ") + fixed(std::fabs(town.longitude), 2) +
           (town.longitude < 0 ? "W" : "E");
}

// "1,234,567".
std::string groupedThousands(std::uint32_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
        grouped += digits[k];
    }
    return grouped;
}

// The characters of UTF-8 text; a byte that is not UTF-8 counts as one.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        if (!nextUtf8Character(text, at)) ++at;
    return count;
}

}  // namespace

std::string townListText(const std::vector<Town>& towns) {
    std::vector<Row> rows{{translated("NAME"), translated("STATE"), translated("COUNTRY"), translated("POSITION"),
                           translated("ZONE"), translated("PEOPLE")}};
    for (const Town& town : towns)
        rows.push_back({town.name, town.state, town.country, positionText(town), town.zoneName,
                        groupedThousands(town.population)});
    std::array<std::size_t, columnCount> widths{};
    for (const Row& row : rows)
        for (std::size_t k = 0; k < columnCount; ++k) widths[k] = std::max(widths[k], characters(row[k]));
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < columnCount; ++k) {
            if (k > 0) line += columnGap;
            // The people are set to the right, every other column to the left.
            const std::string padding(widths[k] - characters(row[k]), ' ');
            line += k + 1 == columnCount ? padding + row[k] : row[k] + padding;
        }
        text += line + "\n";
    }
    return text;
}

std::string townListCsv(const std::vector<Town>& towns) {
    std::string text = "name,state,country,country_code,latitude,longitude,zone,population\r\n";
    for (const Town& town : towns) {
        for (const std::string_view field : {std::string_view(town.name), std::string_view(town.state),
                                             std::string_view(town.country), std::string_view(town.countryCode)}) {
            appendCsvField(text, field);
            text += ',';
        }
        text += shortest(town.latitude) + ',' + shortest(town.longitude) + ',';
        appendCsvField(text, town.zoneName);
        text += ',' + std::to_string(town.population) + "\r\n";
    }
    return text;
}

std::string townListJson(std::string_view query, const std::vector<Town>& towns) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Town& town : towns)
        list.push_back({{"name", town.name},
                        {"state", town.state.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(town.state)},
                        {"country", town.country},
                        {"country_code", town.countryCode},
                        {"latitude", town.latitude},
                        {"longitude", town.longitude},
                        {"zone", town.zoneName},
                        {"population", town.population}});
    const nlohmann::ordered_json document = {{"query", query}, {"towns", list}};
    // A query that is not UTF-8 is written with U+FFFD where it is not.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
