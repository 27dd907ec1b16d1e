#include "platform/terminal/key_decoding.h"

#include "platform/cp437.h"
#include "platform/terminal/wide_curses.h"

static_assert(KEY_MIN >= firstNonCharacterKey, "curses key codes must not look like characters");

int decodeKey(bool isKeyCode, std::uint32_t value) {
    if (isKeyCode) {
        if (value == KEY_ENTER) return keyEnter;
        if (value == KEY_BACKSPACE) return keyBackspace;
        return static_cast<int>(value);  // every curses key code is above 255
    }
    if (value == '\r' || value == '\n') return keyEnter;
    if (value == 127) return keyBackspace;  // what most terminals send for the backspace key
    if (value < 128) return static_cast<int>(value);
    if (const auto code = unicodeToCp437(static_cast<char32_t>(value))) return *code;
    return keyWithoutCodePageCharacter;
}
