// Fuzz target: decoding a record of the states file, and the number fields
// over any text.
//
// Input: the 32 bytes of a record (missing bytes read as 0), then any text
// read as a number field.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "app/places/state_record.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::array<std::uint8_t, stateRecordSize> bytes{};
    for (std::uint8_t& b : bytes) b = input.byte();

    const StateRecord record = decodeStateRecord(std::span<const std::uint8_t, stateRecordSize>(bytes));
    fuzzCheck(record.code.size() == 2 && static_cast<std::uint8_t>(record.code[0]) == bytes[0] &&
                  static_cast<std::uint8_t>(record.code[1]) == bytes[1],
              "the code is not the record's first two bytes");
    fuzzCheck(record.name.size() <= 14, "the name is longer than its field");
    fuzzCheck(record.name.empty() || record.name.back() != ' ', "the name keeps its padding");
    for (const char c : record.name) {
        const auto code = static_cast<unsigned char>(c);
        fuzzCheck(code >= 32 && code != 127, "the name holds a control code");
    }
    fuzzCheck(std::isfinite(record.longitude) && std::isfinite(record.latitude), "a position is not a number");
    fuzzCheck(record.timeZone >= -32768 && record.timeZone <= 32767, "the time zone is not a 16-bit number");
    fuzzCheck(record.accuracyMinutes >= -32768 && record.accuracyMinutes <= 32767,
              "the accuracy is not a 16-bit number");

    fuzzCheck(std::isfinite(decimalFieldValue(input.rest())), "a number field read as no number");
    return 0;
}
