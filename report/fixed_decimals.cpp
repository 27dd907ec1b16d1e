#include "report/fixed_decimals.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::array<double, 7> scales = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
constexpr std::array<std::uint64_t, 7> units = {1, 10, 100, 1000, 10000, 100000, 1000000};

void appendByLibrary(std::string& text, double value, int decimals) {
    // Room for the largest double's 309 digits and the decimals.
    char written[320];
    const auto end = std::to_chars(written, written + sizeof written, value, std::chars_format::fixed, decimals);
    text.append(written, end.ptr);
}

}  // namespace

void appendFixedDecimals(std::string& text, double value, int decimals) {
    // The scaled value carries one rounding: below 2^40 it lies within 2^-13
    // of value * 10^decimals, so its rounding to a whole number is that of
    // the exact value unless it lies near a half, which the library decides.
    if (decimals < 0 || decimals >= static_cast<int>(scales.size()) || !(value >= 0) || std::signbit(value))
        return appendByLibrary(text, value, decimals);
    const double scaled = value * scales[static_cast<std::size_t>(decimals)];
    if (!(scaled < 0x1p40)) return appendByLibrary(text, value, decimals);
    const double whole = std::floor(scaled);
    const double part = scaled - whole;
    if (std::fabs(part - 0.5) < 0x1p-12) return appendByLibrary(text, value, decimals);
    const std::uint64_t rounded = static_cast<std::uint64_t>(whole) + (part > 0.5 ? 1 : 0);
    const std::uint64_t unit = units[static_cast<std::size_t>(decimals)];
    char written[32];
    char* end = std::to_chars(written, written + sizeof written, rounded / unit).ptr;
    if (decimals > 0) {
        *end++ = '.';
        std::uint64_t fraction = rounded % unit;
        for (int k = decimals - 1; k >= 0; --k) {
            end[k] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += decimals;
    }
    text.append(written, end);
}
