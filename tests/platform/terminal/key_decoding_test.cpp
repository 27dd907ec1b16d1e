#include "platform/terminal/key_decoding.h"

#include <gtest/gtest.h>

namespace {

// Curses key codes, as curses.h numbers them.
constexpr std::uint32_t cursesKeyUp = 0403;
constexpr std::uint32_t cursesKeyBackspace = 0407;
constexpr std::uint32_t cursesKeyF5 = 0410 + 5;
constexpr std::uint32_t cursesKeyEnter = 0527;

TEST(KeyDecodingTest, CharactersBecomeCodePage437AndOtherKeysNeverLookLikeOne) {
    const struct {
        bool isKeyCode;
        std::uint32_t value;
        int key;
        const char* why;
    } cases[] = {
        {false, 'p', 'p', "a letter is itself"},
        {false, '5', '5', "a digit is itself"},
        {false, 27, 27, "a lone Esc is a key"},
        {false, '\r', keyEnter, "ENTER"},
        {false, '\n', keyEnter, "ENTER as the terminal may send it"},
        {true, cursesKeyEnter, keyEnter, "the keypad's ENTER"},
        {false, 127, keyBackspace, "DEL from the backspace key"},
        {false, 8, keyBackspace, "Ctrl-H"},
        {true, cursesKeyBackspace, keyBackspace, "curses' backspace key"},
        {false, 0x00E9, 130, "e acute typed in UTF-8"},
        {false, 0x2592, 177, "a shade glyph"},
        {false, 0x263A, 1, "a glyph the old code page keeps below 32"},
        {false, 0x20AC, keyWithoutCodePageCharacter, "the euro sign has no code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.key);
    }
    for (const std::uint32_t code : {cursesKeyUp, cursesKeyF5}) {
        SCOPED_TRACE(code);
        EXPECT_GE(decodeKey(true, code), firstNonCharacterKey);
    }
    EXPECT_NE(decodeKey(true, cursesKeyUp), decodeKey(true, cursesKeyF5));
}

}  // namespace
