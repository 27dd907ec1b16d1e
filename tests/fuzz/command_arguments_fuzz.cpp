// Fuzz target: the command line's arguments read into a request or refused.
//
// Input: an argument vector, the arguments separated by NUL bytes (an input
// that starts with 't' puts "table" in front). Whatever the arguments, the
// parser answers at once with a request, a help text or a usage error; a
// usage error is one line that starts with the program's name and holds no
// control character.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command/command_arguments.h"
#include "app/settings_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/fixed_time_zones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view text = input.rest();
    std::vector<std::string> arguments;
    if (!text.empty() && text.front() == 't') arguments.emplace_back("table");
    std::size_t start = arguments.empty() ? 0 : 1;
    for (std::size_t at = start; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\0') {
            arguments.emplace_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    static FixedTimeZones zones = [] {
        FixedTimeZones z;
        z.zones["Test/Central"] = {{-2208988800, -21600, 0}};
        return z;
    }();
    static const Settings settings;
    const ParsedArguments parsed =
        parseArguments(arguments, {{6, 14, 2027}, settings, zones, [](const char*) -> const char* { return nullptr; }});
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        const std::string& line = usage->text;
        fuzzCheck(line.rfind("quillmoor: ", 0) == 0, "a usage error does not start with the program's name");
        fuzzCheck(!line.empty() && line.find('\n') == line.size() - 1, "a usage error is not one line");
        for (const char c : line.substr(0, line.size() - 1))
            fuzzCheck(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a usage error holds a control character");
    }
    return 0;
}
