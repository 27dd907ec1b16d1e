#include "platform/icu/icu_locale_data.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// "de_DE.UTF-8@euro" as ICU names it: "de_DE".
icu::Locale localeOf(const std::string& name) {
    const std::string bare = name.substr(0, name.find_first_of(".@"));
    return icu::Locale(bare.c_str());
}

std::string utf8Of(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

ClockHours localeClockHours(const std::string& localeName) {
    const std::string bare = localeName.substr(0, localeName.find_first_of(".@"));
    if (bare.empty() || bare == "C" || bare == "POSIX") return ClockHours::twelve;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(localeOf(localeName), status));
    if (U_FAILURE(status) || !generator) return ClockHours::twelve;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"j"), status);
    if (U_FAILURE(status)) return ClockHours::twelve;
    // Letters in quotes are text, not fields.
    bool quoted = false;
    for (int32_t k = 0; k < pattern.length(); ++k) {
        const char16_t c = pattern.charAt(k);
        if (c == u'\'') quoted = !quoted;
        if (quoted) continue;
        if (c == u'H' || c == u'k') return ClockHours::twentyFour;
        if (c == u'h' || c == u'K') return ClockHours::twelve;
    }
    return ClockHours::twelve;
}

namespace {

// `N` names of the language's symbols from `from` on, as `names` gives them.
template <std::size_t N, typename Names>
std::array<std::string, N> symbolNames(const std::string& language, int32_t from, Names names) {
    std::array<std::string, N> result;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(localeOf(language), status);
    if (U_FAILURE(status)) return result;
    int32_t count = 0;
    const icu::UnicodeString* texts = names(symbols, count);
    for (std::size_t k = 0; k < N && from + static_cast<int32_t>(k) < count; ++k)
        result[k] = utf8Of(texts[from + static_cast<int32_t>(k)]);
    return result;
}

}  // namespace

std::array<std::string, 12> monthNames(const std::string& language) {
    return symbolNames<12>(language, 0, [](const icu::DateFormatSymbols& symbols, int32_t& count) {
        return symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    });
}

std::array<std::string, 7> weekdayAbbreviations(const std::string& language) {
    // ICU counts the weekdays from 1 (Sunday); its index 0 is empty.
    return symbolNames<7>(language, 1, [](const icu::DateFormatSymbols& symbols, int32_t& count) {
        return symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    });
}
