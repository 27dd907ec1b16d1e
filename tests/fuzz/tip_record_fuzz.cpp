// Fuzz target: reading a tip from any tip file, for any week, with one
// failed file operation that the error recovery retries or leaves for the
// menu.
//
// Input: the week (16 bits, signed), the failing operation (0 for none) and
// its error number, then the bytes of the tip file.
#include <cstdint>
#include <string>

#include "session/session.h"
#include "platform/control_transfer.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_platform.h"
#include "tips/tip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int week = input.bitsOf<std::int16_t>();
    const PlannedFault fault{input.byte() % 4, input.byte()};
    const std::string file(input.rest());

    FuzzPlatform fuzz("GENERIC.TIP", file, fault, "x");
    SessionState session;
    session.options.dataFileName = "GENERIC.TIP";
    std::string tip;
    try {
        tip = readTipRecord(session, fuzz.platform, week);
    } catch (const ReturnToMenu&) {
        return 0;
    } catch (const EndProgram&) {
        return 0;
    }

    fuzzCheck(tip.size() == tipRecordSize, "a tip is not 70 characters");
    // Printable characters of the record come through unchanged; a control
    // code may read as a blank, and a record past the end as blanks or codes 0.
    for (std::size_t i = 0; i < tipRecordSize; ++i) {
        const std::size_t at = static_cast<std::size_t>(week - 1) * tipRecordSize + i;
        const bool stored = week >= 1 && at < file.size();
        const auto code = stored ? static_cast<unsigned char>(file[at]) : 0u;
        const bool printable = code >= 32 && code != 127;
        fuzzCheck(printable ? tip[i] == static_cast<char>(code) : (tip[i] == ' ' || tip[i] == static_cast<char>(code)),
                  "a character of the tip is not the record's");
    }
    return 0;
}
