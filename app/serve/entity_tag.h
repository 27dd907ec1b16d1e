// app/serve/entity_tag.h: the tag of an answer's body (ETag) and the
// If-None-Match test against it.
#pragma once

#include <string>
#include <string_view>

#include "platform/http_exchange.h"

// A weak tag of the body's bytes, W/"<hash>-<size>": compression may change
// the bytes sent.
std::string entityTag(std::string_view body);

// True when the request's If-None-Match holds `tag` (compared weakly) or is "*".
bool alreadyHeld(const HttpRequest& request, std::string_view tag);
