#include "platform/cp437_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/transliteration.h"
#include "platform/utf8.h"

namespace {

// The Greek block: code page 437 has a dozen of its letters, as signs (α,
// π, Σ), so a Greek word is transliterated whole rather than letter by
// letter.
bool greek(char32_t c) { return c >= 0x0370 && c <= 0x03FF; }

// The code page 437 code that shows `c` as a name's character and is no
// control code on the printer.
std::optional<std::uint8_t> printableCode(char32_t c) {
    if (greek(c)) return std::nullopt;
    const std::optional<std::uint8_t> code = unicodeToCp437(c);
    if (!code || *code < 32 || *code == 127) return std::nullopt;
    return code;
}

// The block of combining diacritical marks, which follow the letter they accent.
bool combiningAccent(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

// `ascii` as `latin` gave it, held to the printable ASCII codes.
void appendPrintableAscii(std::string& out, std::string_view ascii) {
    for (const char c : ascii) out.push_back(c >= 32 && c < 127 ? c : '?');
}

}  // namespace

std::optional<std::string> utf8ToCp437(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = nextUtf8Character(utf8, at);
        if (!c) return std::nullopt;
        const std::optional<std::uint8_t> code = unicodeToCp437(*c);
        if (!code) return std::nullopt;
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

std::string utf8ToPrintableCp437(std::string_view utf8, const Transliteration& latin) {
    std::string out;
    // The run of characters waiting for `latin`: its first byte in `utf8`,
    // or npos when there is none.
    std::size_t runStart = std::string_view::npos;
    // Where the last character kept as its own code started, while it is the
    // last one written.
    std::size_t lastKeptStart = std::string_view::npos;
    const auto endRun = [&](std::size_t end) {
        if (runStart == std::string_view::npos) return;
        appendPrintableAscii(out, latin.latinAscii(utf8.substr(runStart, end - runStart)));
        runStart = std::string_view::npos;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> c = nextUtf8Character(utf8, at);
        if (!c) {
            endRun(start);
            out.push_back('?');
            lastKeptStart = std::string_view::npos;
            ++at;
            continue;
        }
        const std::optional<std::uint8_t> code = printableCode(*c);
        if (code) {
            endRun(start);
            out.push_back(static_cast<char>(*code));
            lastKeptStart = start;
            continue;
        }
        if (runStart != std::string_view::npos) continue;
        runStart = start;
        // An accent the code page cannot show is transliterated with its letter.
        if (combiningAccent(*c) && lastKeptStart != std::string_view::npos) {
            out.pop_back();
            runStart = lastKeptStart;
        }
        lastKeptStart = std::string_view::npos;
    }
    endRun(utf8.size());
    return out;
}
