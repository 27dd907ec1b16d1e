// platform/http_exchange.h: one HTTP request and its answer as plain values,
// apart from the library that reads and writes them on the wire.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string method;  // "GET", "HEAD", "POST" ...
    std::string path;    // "/calendar.ics", percent-decoded
    // The query's parameters in their order, names and values
    // percent-decoded ("+" read as a blank); a parameter without "=" has an
    // empty value.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of the first header of that name (compared without regard
    // to letter case); empty when there is none.
    std::string header(std::string_view name) const;
};

struct HttpAnswer {
    int status = 200;
    std::string contentType;  // empty with no body
    std::string body;
    // Further headers, in order (ETag, Cache-Control, Allow ...).
    std::vector<std::pair<std::string, std::string>> headers;
};
