// Fuzz target: looking up a postal code in any states file, with one failed
// file operation that the error recovery retries or leaves for the menu.
//
// Input: the failing operation (0 for none) and its error number, the two
// characters typed, then the bytes of STATES.DAT.
#include <cstdint>
#include <optional>
#include <string>

#include "app/location.h"
#include "session/session.h"
#include "platform/control_transfer.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameCode(std::string_view a, std::string_view b) {
    return a.size() == 2 && b.size() == 2 && upper(a[0]) == upper(b[0]) && upper(a[1]) == upper(b[1]);
}

// The index of the first whole record whose code is `entry`, or none.
std::optional<std::size_t> firstMatch(const std::string& file, std::string_view entry) {
    for (std::size_t k = 0; k + stateRecordSize <= file.size(); k += stateRecordSize)
        if (sameCode(std::string_view(file).substr(k, 2), entry)) return k / stateRecordSize;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const PlannedFault fault{input.byte() % 8, input.byte()};
    std::string entry(2, ' ');
    entry[0] = static_cast<char>(input.byte());
    entry[1] = static_cast<char>(input.byte());
    const std::string file(input.rest());

    // One key for the fault's screen and one for the screen of a file
    // without a whole record; each answers "retry" where there is a choice.
    FuzzPlatform fuzz(std::string(statesFileName), file, fault, "xx");
    SessionState session;
    std::optional<StateRecord> found;
    try {
        found = findStateRecord(session, fuzz.platform, entry);
    } catch (const ReturnToMenu&) {
        return 0;
    } catch (const EndProgram&) {
        return 0;
    }

    fuzzCheck(session.options.dataFileName == statesFileName, "the states file is not the data file named");
    // After a retry the search carries on as if nothing had failed.
    const std::optional<std::size_t> expected = firstMatch(file, entry);
    fuzzCheck(found.has_value() == expected.has_value(), "a code was found that is not there, or missed");
    if (found) {
        const std::string_view stored = std::string_view(file).substr(*expected * stateRecordSize, 2);
        fuzzCheck(found->code == stored, "the record found is not the first with the code");
    }
    return 0;
}
