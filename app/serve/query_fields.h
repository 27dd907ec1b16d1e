// app/serve/query_fields.h: the parameters of a request's query as a route
// takes them, and the refusal of one it cannot take.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/user_message.h"

// A query the server cannot answer (400); the message is one line, or for
// an ambiguous town the line and then the candidates, one a line.
struct QueryRefusal : MessageError {
    using MessageError::MessageError;
};

class QueryFields {
public:
    // Throws QueryRefusal for a parameter `route` does not take (`taken`
    // names those it does) and for a parameter given twice.
    QueryFields(const std::vector<std::pair<std::string, std::string>>& query, std::span<const std::string_view> taken,
                std::string_view route);

    // The value given for `name`, or null.
    const std::string* find(std::string_view name) const;
    // True when `name` is given (with any value, also an empty one).
    bool has(std::string_view name) const { return find(name) != nullptr; }

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

// "name=VALUE", the value as a message may show it (platform/user_message.h).
std::string shownField(std::string_view name, std::string_view value);

// The whole number given for `name` within low..high (digits only), or
// `fallback` when it is not given. Throws QueryRefusal:
//   months=30: give 1 to 24 months
int wholeNumberField(const QueryFields& fields, std::string_view name, int low, int high, int fallback,
                     std::string_view unit);

// One of `choices` given for `name`, or `fallback`. Throws QueryRefusal:
//   periods=minor: give major or all
std::string choiceField(const QueryFields& fields, std::string_view name, std::span<const std::string_view> choices,
                        std::string_view fallback);
