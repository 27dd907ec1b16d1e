#include "app/serve/serve_request.h"

#include <algorithm>

std::optional<std::string> readPublicUrl(std::string_view text) {
    std::size_t at = 0;
    if (text.substr(0, 7) == "http://") at = 7;
    else if (text.substr(0, 8) == "https://") at = 8;
    else return std::nullopt;
    const std::string_view rest = text.substr(at);
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (authority.empty()) return std::nullopt;
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close < 3) return std::nullopt;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !readListenAddress(std::string("x") + std::string(after))) return std::nullopt;
    } else if (authority.find(':') != std::string_view::npos) {
        if (!readListenAddress(authority)) return std::nullopt;
    } else if (!readListenAddress(std::string(authority) + ":0")) {
        return std::nullopt;
    }
    const auto pathCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("/-._~%!$&'()*+,;=:@").find(c) != std::string_view::npos;
    };
    if (!std::all_of(path.begin(), path.end(), pathCharacter)) return std::nullopt;
    std::string url(text);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::optional<ListenAddress> readListenAddress(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return std::nullopt;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return std::nullopt;  // an IPv6 address is written in brackets
    }
    const auto hostCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':';
    };
    if (!std::all_of(host.begin(), host.end(), hostCharacter)) return std::nullopt;
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(std::string(port));
    if (number > 65535) return std::nullopt;
    return ListenAddress{std::string(host), number};
}
