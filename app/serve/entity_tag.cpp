/*
 * Hashes a finished body into its tag, and looks for that tag's quoted part in what a client sends
 * back.
 */
#include "app/serve/entity_tag.h"

#include <cstdio>
#include <functional>

std::string entityTag(std::string_view body) {
    char text[48];
    std::snprintf(text, sizeof text, "W/\"%016zx-%zx\"", std::hash<std::string_view>{}(body), body.size());
    return text;
}

bool alreadyHeld(const HttpRequest& request, std::string_view tag) {
    const std::string held = request.header("If-None-Match");
    if (held.empty()) return false;
    if (held == "*") return true;
    const std::string_view opaque = tag.substr(2);  // without W/: a weak comparison
    // The quotes are part of the search, so a tag within a comma-separated list matches only as a
    // whole.
    return held.find(opaque) != std::string::npos;
}
