// platform/terminal/key_decoding.h: what the terminal reads, as the
// program's key codes (platform/keyboard.h).
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

// The code of a typed character that code page 437 has no glyph for; like
// the cursor and function keys it never matches a listed character.
inline constexpr int keyWithoutCodePageCharacter = firstNonCharacterKey + 0x1000;

// The key code for one read of the keyboard: `isKeyCode` when curses
// reported a key of its own (function, cursor and editing keys, all codes
// of firstNonCharacterKey or above), otherwise `value` is the Unicode
// character typed. ENTER and newline give keyEnter; the backspace key and
// DEL give keyBackspace; other characters give their code page 437 code.
int decodeKey(bool isKeyCode, std::uint32_t value);
