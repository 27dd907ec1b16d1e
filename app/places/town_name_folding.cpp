#include "app/places/town_name_folding.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/transliteration.h"

namespace {

// A short form of a name's word, and the word written out.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> shortForms = {{
    {"st", "saint"},
    {"ste", "sainte"},
    {"ft", "fort"},
    {"mt", "mount"},
    {"pt", "point"},
}};

void appendWord(std::string& out, std::string_view word) {
    if (word.empty()) return;
    if (!out.empty()) out.push_back(' ');
    const auto* longForm = std::find_if(shortForms.begin(), shortForms.end(),
                                        [&](const auto& form) { return form.first == word; });
    out += longForm == shortForms.end() ? word : longForm->second;
}

}  // namespace

std::string foldedAsciiName(std::string_view ascii) {
    std::string out;
    std::string word;
    for (const char c : ascii) {
        if (c == '.' || c == '\'') continue;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            appendWord(out, word);
            word.clear();
            continue;
        }
        word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    appendWord(out, word);
    return out;
}

std::string foldedTownName(std::string_view utf8, const Transliteration& latin) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return foldedAsciiName(ascii ? std::string(utf8) : latin.latinAscii(utf8));
}
