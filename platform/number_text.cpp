#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string numberText(double x) {
    if (std::isnan(x)) return " NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
    if (x == 0) return " 0";
    // Seven significant digits as single precision shows them; to_chars never
    // depends on the locale.
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, x, std::chars_format::general, 7);
    std::string text(digits, result.ptr);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // "0.5" -> ".5"
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    // Numbers too large or too small for seven digits keep the exponent form,
    // with a capital E as the old screen showed it: "1E+07".
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return (negative ? "-" : " ") + text;
}
