// Fuzz target: the command line's arguments read into a request or refused.
//
// Input: an argument vector, the arguments separated by NUL bytes (an input
// that starts with 't' puts "table" in front). Whatever the arguments, the
// parser answers at once with a request, a help text or a usage error; a
// usage error is one line that starts with the program's name and holds no
// control character, followed only by an ambiguous town's candidates, each on
// a line of its own after two blanks.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command/command_arguments.h"
#include "app/settings_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_towns.h"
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
    static const FixedPlaceServices places = fuzzTowns("Test/Central");
    const ParsedArguments parsed = parseArguments(
        arguments, {{6, 14, 2027}, settings, zones, [](const char*) -> const char* { return nullptr; }, places});
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        const std::string& lines = usage->text;
        fuzzCheck(lines.rfind("quillmoor: ", 0) == 0, "a usage error does not start with the program's name");
        fuzzCheck(!lines.empty() && lines.back() == '\n', "a usage error does not end its line");
        std::size_t lineStart = 0;
        for (std::size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', lineStart)) {
            const std::string line = lines.substr(lineStart, end - lineStart);
            fuzzCheck(lineStart == 0 || line.rfind("  Twin, ", 0) == 0, "a usage error has a line of its own");
            for (const char c : line)
                fuzzCheck(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a usage error holds a control character");
            lineStart = end + 1;
        }
    }
    if (const auto* request = std::get_if<TableRequest>(&parsed))
        if (const auto* place = std::get_if<Place>(&request->place))
            for (const char c : place->printedName)
                fuzzCheck(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a printed name holds a control code");
    return 0;
}
