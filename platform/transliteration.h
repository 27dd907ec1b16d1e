// platform/transliteration.h: text of any script in plain Latin letters.
#pragma once

#include <string>
#include <string_view>

class Transliteration {
public:
    virtual ~Transliteration() = default;
    // `utf8` in printable ASCII (codes 32 to 126) only: accents dropped
    // ("Zürich" -> "Zurich", "Łódź" -> "Lodz"), other scripts in Latin
    // letters ("Москва" -> "Moskva"), signs as their ASCII look-alikes
    // ("–" -> "-"); '?' for each character none is known for, for each
    // control character and for bytes that are not UTF-8.
    virtual std::string latinAscii(std::string_view utf8) const = 0;
};
