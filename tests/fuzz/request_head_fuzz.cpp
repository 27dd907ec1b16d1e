// Fuzz target: the check of a request head before the library reads it.
//
// Input: the bytes a client sent. Whatever they are, a refusal is one line
// of 400, 414 or 431; a head handed on is whole, sound when checked again,
// and carries no Range.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/http_request_head.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void checkHead(std::string_view received, std::size_t limit) {
    const RequestHeadCheck check = checkRequestHead(received, limit);
    if (check.refusal != 0) {
        fuzzCheck(check.refusal == 400 || check.refusal == 414 || check.refusal == 431, "a refusal of another status");
        fuzzCheck(!check.reason.empty() && check.reason.find_first_of("\r\n") == std::string::npos,
                  "a refusal's reason is not one line");
        fuzzCheck(check.handedOn.empty(), "a refused head is handed on");
        return;
    }
    fuzzCheck(check.length > 0 && check.length <= received.size(), "a sound head's length is outside what came");
    fuzzCheck(requestHeadComplete(received.substr(0, check.length)), "a sound head has not come whole");
    fuzzCheck(check.handedOn.size() <= check.length + 2 && check.handedOn.ends_with("\r\n\r\n"),
              "the head handed on is not a head");
    const std::string lower = lowered(check.handedOn);
    fuzzCheck(lower.find("\nrange:") == std::string::npos && lower.find("\nif-range:") == std::string::npos,
              "a Range reaches the library");
    fuzzCheck(check.handedOn.find('\0') == std::string::npos, "a NUL reaches the library");
    const RequestHeadCheck again = checkRequestHead(check.handedOn, limit);
    fuzzCheck(again.refusal == 0 && again.handedOn == check.handedOn && again.method == check.method &&
                  again.target == check.target && again.announcesBody == check.announcesBody,
              "the head handed on does not check the same again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    checkHead(received, 8192);
    checkHead(received, 64);
    return 0;
}
