// platform/cp437_text.h: UTF-8 text in the screen's character set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Transliteration;

// `utf8` in code page 437, glyph for glyph; none when it is not valid UTF-8
// or holds a character without a code page 437 glyph.
std::optional<std::string> utf8ToCp437(std::string_view utf8);

// `utf8` as the screen and the printer show it, in code page 437: its own
// characters where it has them ("Zürich" keeps ü, "Kraków" keeps ó), every
// run of other characters as `latin` writes it ("Tromsø" -> "Tromso"), and
// '?' for bytes that are not UTF-8 and for what stays unknown. Never a code
// below 32 nor 127: their glyphs (a smiling face is code 1, an arrow code 27,
// ESC) would reach the printer as control codes, so those characters are
// transliterated as well, and so are Greek letters, of which code page 437
// has only a few, as signs. A letter followed by combining accents goes to
// `latin` with them.
std::string utf8ToPrintableCp437(std::string_view utf8, const Transliteration& latin);
