// app/serve/serve_request.h: what a `serve` command asks for, once its
// options are read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// ADDRESS:PORT as --listen takes it.
struct ListenAddress {
    std::string host = "127.0.0.1";  // a name or an IPv4 address; an IPv6 address without its brackets
    int port = 8080;                 // 0..65535; 0: any free port
};

// "127.0.0.1:8080", "0.0.0.0:80", "localhost:8080", "[::1]:8080"; the port
// 0 to 65535. None for any other text.
std::optional<ListenAddress> readListenAddress(std::string_view text);

// "http://" or "https://", a host (a name, an IPv4 address or an IPv6
// address in brackets), an optional port and an optional path, as the base
// of links: returned without a "/" at the end. None for any other text (a
// query, a fragment, a user, a blank or a quote).
std::optional<std::string> readPublicUrl(std::string_view text);
// The bound of the server's answer cache unless the settings file or
// `serve --cache-mb` say otherwise; a megabyte is 2^20 bytes.
inline constexpr std::size_t defaultCacheMegabytes = 64;
inline constexpr std::size_t bytesPerMegabyte = std::size_t{1} << 20;

struct ServeRequest {
    ListenAddress listen;
    std::string publicUrl;  // where clients reach the server (readPublicUrl); empty: the listen address
    int threads = 0;       // the threads that answer requests; 0: one per core
    std::string logPath;   // the access log; empty: standard error
    std::size_t cacheBytes = defaultCacheMegabytes * bytesPerMegabyte;  // the bound of the answers kept (app/serve/answer_cache.h); 0: none
};
