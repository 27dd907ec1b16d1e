// platform/cp437.h: the code page 437 character set of the text screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode glyph shown for a code page 437 code (all 256 are glyphs).
char32_t cp437ToUnicode(std::uint8_t code);

// A code page 437 text as UTF-8, glyph for glyph.
std::string cp437ToUtf8(std::string_view cp437);

// The UTF-8 bytes of one code's glyph, from a table made once.
std::string_view cp437Utf8Character(std::uint8_t code);

// The code page 437 code whose glyph is `c`, if there is one (blank for U+0020).
std::optional<std::uint8_t> unicodeToCp437(char32_t c);

// Code page 437 codes the program draws with.
namespace cp437 {
inline constexpr char lowerHalfBlock = static_cast<char>(220);
inline constexpr char upperHalfBlock = static_cast<char>(223);
inline constexpr char leftHalfBlock = static_cast<char>(221);
inline constexpr char rightHalfBlock = static_cast<char>(222);
inline constexpr char verticalBar = static_cast<char>(179);
inline constexpr char doubleHorizontal = static_cast<char>(205);
}  // namespace cp437
