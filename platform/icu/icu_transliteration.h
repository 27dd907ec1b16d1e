// platform/icu/icu_transliteration.h: transliteration by ICU's transforms
// "NFC; Any-Latin; Latin-ASCII": composed first, then every script in Latin
// letters, then those letters without their accents.
#pragma once

#include <memory>

#include "platform/transliteration.h"

class IcuTransliteration final : public Transliteration {
public:
    // Throws std::runtime_error when ICU cannot build the transform (its
    // data is missing).
    IcuTransliteration();
    ~IcuTransliteration() override;
    std::string latinAscii(std::string_view utf8) const override;

private:
    struct Transform;  // ICU's transliterator of the chain
    std::unique_ptr<Transform> transform_;
};
