#include "platform/icu/icu_transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace {

// Composed, in Latin letters, then plain ASCII.
constexpr const char* transformId = "NFC; Any-Latin; Latin-ASCII";

}  // namespace

struct IcuTransliteration::Transform {
    std::unique_ptr<icu::Transliterator> chain;
};

IcuTransliteration::IcuTransliteration() : transform_(std::make_unique<Transform>()) {
    UErrorCode status = U_ZERO_ERROR;
    transform_->chain.reset(icu::Transliterator::createInstance(transformId, UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !transform_->chain)
        throw std::runtime_error(std::string("ICU cannot build the transform \"") + transformId +
                                 "\": " + u_errorName(status));
}

IcuTransliteration::~IcuTransliteration() = default;

std::string IcuTransliteration::latinAscii(std::string_view utf8) const {
    // Bytes that are not UTF-8 read as U+FFFD, which stays as it is.
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    transform_->chain->transliterate(text);
    // What the transforms leave outside printable ASCII has no known
    // transliteration (a smiling face, a fish, the euro sign).
    std::string out;
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        out.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
    }
    return out;
}
