// Fuzz target: the clock formatters over every double and every single,
// including infinities, NaNs and values far outside a day.
//
// Input: 8 bytes, the bits of a double, then 4 bytes, the bits of a single.
#include <string>

#include "astro/clock_text.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// h:mm or hh:mm with the hour 1..12 and the minute 00..59, in five places.
bool isClockFace(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return false;
    const bool hourTens = text[0] == ' ' || text[0] == '1';
    const int hour = (text[0] == '1' ? 10 : 0) + (text[1] - '0');
    const bool minute = text[3] >= '0' && text[3] <= '5' && text[4] >= '0' && text[4] <= '9';
    return hourTens && text[1] >= '0' && text[1] <= '9' && hour >= 1 && hour <= 12 && minute;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);

    const std::string plain = formatClock(input.bitsOf<double>());
    fuzzCheck(plain == "-----" || isClockFace(plain), "formatClock gave no five-character clock text");

    const std::string suffixed = formatClockWithSuffix(input.bitsOf<float>());
    fuzzCheck(suffixed == "------" ||
                  (suffixed.size() == 6 && isClockFace(suffixed.substr(0, 5)) &&
                   (suffixed[5] == 'a' || suffixed[5] == 'p')),
              "formatClockWithSuffix gave no six-character clock text");
    return 0;
}
