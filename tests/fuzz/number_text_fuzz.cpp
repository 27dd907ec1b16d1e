// Fuzz target: numberText over every double and every single.
//
// Input: 8 bytes, the bits of a double, then 4 bytes, the bits of a single.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/number_text.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// What numberText promises for x, checked on its text.
void checkNumberText(double x) {
    const std::string text = numberText(x);
    fuzzCheck(text.size() >= 2, "the text is shorter than a sign place and a digit");
    fuzzCheck(text[0] == (x < 0 ? '-' : ' '), "the sign place is wrong");
    if (!std::isfinite(x)) return;

    const std::string_view digits = std::string_view(text).substr(1);
    fuzzCheck(digits.size() <= 13, "the text is longer than seven digits, a point and an exponent");
    fuzzCheck(digits == "0" || digits[0] != '0', "a leading zero stands before the number");
    fuzzCheck(digits.back() != '.', "a whole number shows a decimal point");
    fuzzCheck(digits.find_first_not_of("0123456789.E+-") == std::string_view::npos,
              "the text holds a character that is no part of a number");

    // Read back, the text is x to seven significant digits.
    double back = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), back);
    fuzzCheck(error == std::errc() && end == digits.data() + digits.size(), "the text does not read back as a number");
    const double magnitude = std::fabs(x);
    fuzzCheck(std::fabs(back - magnitude) <= 5.000001e-7 * magnitude + std::numeric_limits<double>::denorm_min(),
              "the text is not the number to seven significant digits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    checkNumberText(input.bitsOf<double>());
    checkNumberText(static_cast<double>(input.bitsOf<float>()));
    return 0;
}
