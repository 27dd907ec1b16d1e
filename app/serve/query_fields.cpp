#include "app/serve/query_fields.h"

#include <algorithm>

#include "app/places/joined_text.h"

QueryFields::QueryFields(const std::vector<std::pair<std::string, std::string>>& query,
                         std::span<const std::string_view> taken, std::string_view route) {
    for (const auto& [name, value] : query) {
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            std::string list;
            for (const std::string_view known : taken) list += (list.empty() ? "" : ", ") + std::string(known);
            throw QueryRefusal{joined({"unknown parameter ", shownValue(name), " (", route, " takes ",
                                       list.empty() ? std::string("none") : list, ")"})};
        }
        if (has(name)) throw QueryRefusal{joined({shownValue(name), "= is given twice"})};
        values_.emplace_back(name, value);
    }
}

const std::string* QueryFields::find(std::string_view name) const {
    for (const auto& [key, value] : values_)
        if (key == name) return &value;
    return nullptr;
}

std::string shownField(std::string_view name, std::string_view value) {
    return joined({name, "=", shownValue(value)});
}

int wholeNumberField(const QueryFields& fields, std::string_view name, int low, int high, int fallback,
                     std::string_view unit) {
    const std::string* text = fields.find(name);
    if (text == nullptr) return fallback;
    const std::string range = joined({"give ", std::to_string(low), " to ", std::to_string(high), " ", unit});
    const bool digits = !text->empty() && text->size() <= 9 &&
                        std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw QueryRefusal{joined({shownField(name, *text), ": ", range})};
    const int value = std::stoi(*text);
    if (value < low || value > high) throw QueryRefusal{joined({shownField(name, *text), ": ", range})};
    return value;
}

std::string choiceField(const QueryFields& fields, std::string_view name, std::span<const std::string_view> choices,
                        std::string_view fallback) {
    const std::string* text = fields.find(name);
    if (text == nullptr) return std::string(fallback);
    if (std::find(choices.begin(), choices.end(), *text) != choices.end()) return *text;
    std::string list;
    for (std::size_t k = 0; k < choices.size(); ++k)
        list += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + std::string(choices[k]);
    throw QueryRefusal{joined({shownField(name, *text), ": give ", list})};
}
