// tests/support/plain_transliteration.h: a transliteration that knows ASCII
// and the few accented letters a test gives it, for tests that must not
// depend on ICU.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/transliteration.h"
#include "platform/utf8.h"

class PlainTransliteration final : public Transliteration {
public:
    // Printable ASCII as it is; a character of `letters` as given there; '?'
    // for anything else. Every call's text is kept in `runs`.
    std::string latinAscii(std::string_view utf8) const override {
        runs.emplace_back(utf8);
        std::string out;
        for (std::size_t at = 0; at < utf8.size();) {
            const std::optional<char32_t> c = nextUtf8Character(utf8, at);
            if (!c) {
                out.push_back('?');
                ++at;
            } else if (*c >= 32 && *c < 127) {
                out.push_back(static_cast<char>(*c));
            } else if (const auto known = letters.find(*c); known != letters.end()) {
                out += known->second;
            } else {
                out.push_back('?');
            }
        }
        return out;
    }

    std::map<char32_t, std::string> letters = {{U'ü', "u"}, {U'ó', "o"}, {U'ø', "o"}, {U'é', "e"}, {U'ł', "l"}};
    mutable std::vector<std::string> runs;
};
