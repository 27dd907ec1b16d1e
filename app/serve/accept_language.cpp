/*
 * Picks a reply language in one pass over a comma-separated header, keeping the best range so far
 * and its weight. Each range's parameters are read for a weight, its name is turned into a locale
 * name for the language lookup, and the result counts only if it is among the known languages.
 */
#include "app/serve/accept_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/reader_language.h"

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The weight of a range's parameters ";q=0.8": 1 without one, -1 for one
// that cannot be read.
double weightOf(std::string_view parameters) {
    double weight = 1;
    while (!parameters.empty()) {
        // The search starts at 1 because the text begins with its own semicolon: in ";a=1;q=0.8"
        // next is 4, the piece is "a=1" and ";q=0.8" is left.
        const std::size_t next = parameters.find(';', 1);
        const std::string_view parameter = trimmed(parameters.substr(1, next == std::string_view::npos ? next : next - 1));
        if (parameter.starts_with("q=") || parameter.starts_with("Q=")) {
            const std::string value(parameter.substr(2));
            char* end = nullptr;
            weight = std::strtod(value.c_str(), &end);
            if (value.empty() || end != value.c_str() + value.size() || weight < 0 || weight > 1) return -1;
        }
        if (next == std::string_view::npos) break;
        parameters.remove_prefix(next);
    }
    return weight;
}

}  // namespace

std::string languageOfAcceptLanguage(std::string_view header, const std::string& fallback) {
    std::string best = fallback;
    double bestWeight = 0;
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        const std::string_view item = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string_view range = trimmed(item.substr(0, semicolon));
        const double weight = semicolon == std::string_view::npos ? 1 : weightOf(item.substr(semicolon));
        // Starting from 0, this drops refused (0) and unreadable (-1) ranges; among equal weights
        // the first listed wins.
        if (range.empty() || weight <= bestWeight) continue;
        std::string code;
        if (range == "*") {
            code = fallback;
        } else {
            std::string name(range);
            std::replace(name.begin(), name.end(), '-', '_');
            // The cast to unsigned char matters: tolower is undefined for negative values other
            // than EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            code = languageOfLocaleName(name);
        }
        const auto& known = readerLanguages();
        // Skipping before bestWeight changes lets a lower-ranked known language still win after an
        // unknown one.
        if (std::find(known.begin(), known.end(), code) == known.end()) continue;
        best = code;
        bestWeight = weight;
    }
    return best;
}
