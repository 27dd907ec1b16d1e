// platform/cp437_text.h: UTF-8 text in the screen's character set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `utf8` in code page 437, glyph for glyph; none when it is not valid UTF-8
// or holds a character without a code page 437 glyph.
std::optional<std::string> utf8ToCp437(std::string_view utf8);
