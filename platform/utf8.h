// platform/utf8.h: UTF-8 text read character by character.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The character of `text` that starts at byte `at` (below text.size()),
// moving `at` past it; none, with `at` unchanged, for bytes that are not
// well-formed UTF-8: a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a code beyond U+10FFFF.
std::optional<char32_t> nextUtf8Character(std::string_view text, std::size_t& at);
