// Fuzz target: any bytes as a name shown on the screen and the printer, in
// code page 437.
//
// Input: the text.
#include <optional>
#include <string>

#include "platform/cp437_text.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/plain_transliteration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view text = input.rest();
    const PlainTransliteration latin;

    const std::string shown = utf8ToPrintableCp437(text, latin);
    for (const char c : shown) {
        const auto code = static_cast<unsigned char>(c);
        fuzzCheck(code >= 32 && code != 127, "a control code reaches the screen or the printer");
    }
    fuzzCheck(!text.empty() || shown.empty(), "an empty text shows something");

    // UTF-8 of the code page's glyphs, none sent to the transliteration,
    // comes out glyph for glyph.
    const std::optional<std::string> glyphs = utf8ToCp437(text);
    if (glyphs && latin.runs.empty()) fuzzCheck(shown == *glyphs, "a text of glyphs is not shown glyph for glyph");
    return 0;
}
