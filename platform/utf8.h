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

// Whether `c` changes the direction text is written in: the Arabic letter
// mark, the left-to-right and right-to-left marks, embeddings, overrides
// and isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069).
inline bool bidirectionalControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
