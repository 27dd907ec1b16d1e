#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437_text.h"
#include "tests/support/plain_transliteration.h"

namespace {

TEST(PrintableCp437Test, KeepsTheCodePagesOwnCharactersAndTransliteratesRunsOfOthers) {
    PlainTransliteration latin;
    latin.letters[U'\u0416'] = "Zh";  // Cyrillic Zhe
    const struct {
        const char* utf8;
        std::string cp437;
        std::vector<std::string> runs;  // what went to the transliteration
    } cases[] = {
        {"Z\u00FCrich", "Z\x81rich", {}},
        {"Krak\u00F3w", "Krak\xA2w", {}},
        {"Troms\u00F8", "Tromso", {"\u00F8"}},
        {"\u0141\u00F3d\u017A", "?\xA2" "d?", {"\u0141", "\u017A"}},
        // Consecutive characters go together, so that a script is read in context.
        {"\u0416\u0416 Bay", "ZhZh Bay", {"\u0416\u0416"}},
        // The glyphs of control codes (ESC's arrow, a smiling face) and the
        // control characters themselves never pass.
        {"Lake \u2190-1", "Lake ?-1", {"\u2190"}},
        {"\u263A\tX\x7F", "??X?", {"\u263A\t", "\x7F"}},
        // Greek letters the code page has as signs go with their word.
        {"\u03A3\u03C0\u03B1", "???", {"\u03A3\u03C0\u03B1"}},
        // A letter written with a combining accent goes with it.
        {"Zu\u0308rich", "Zu?rich", {"u\u0308"}},
        // Bytes that are not UTF-8, each a '?'.
        {"ab\xC3", "ab?", {}},
        {"\xFF\u00F8\xFF", "?o?", {"\u00F8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        latin.runs.clear();
        EXPECT_EQ(utf8ToPrintableCp437(c.utf8, latin), c.cp437);
        EXPECT_EQ(latin.runs, c.runs);
    }
}

// A transliteration that breaks its word: the output is held to the
// printable codes all the same.
class ControlCodeTransliteration final : public Transliteration {
public:
    std::string latinAscii(std::string_view) const override { return "\x1B@\x80"; }
};

TEST(PrintableCp437Test, HoldsAnyTransliterationToPrintableCodes) {
    EXPECT_EQ(utf8ToPrintableCp437("\u00F8", ControlCodeTransliteration{}), "?@?");
}

}  // namespace
