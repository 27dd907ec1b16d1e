// Fuzz target: a settings file read as the program reads it.
//
// Input: the file's text. It is read into settings or refused with one
// SettingsError line naming the file (followed only by the candidates of a
// town not found or not one, each on a line of its own after two blanks),
// never anything else; a place read from it is one the tables can use.
#include <cmath>
#include <string>

#include "app/settings_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_towns.h"
#include "tests/support/fixed_time_zones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    static FixedTimeZones zones = [] {
        FixedTimeZones z;
        z.zones["America/Chicago"] = {{-2208988800, -21600, 0}};
        return z;
    }();
    static const FixedPlaceServices places = fuzzTowns("America/Chicago");
    try {
        const Settings settings = parseSettings(input.rest(), "quillmoor.toml", zones, places);
        if (settings.place) {
            fuzzCheck(std::fabs(settings.place->latitude) <= 90, "a latitude beyond 90 degrees was taken");
            fuzzCheck(std::fabs(settings.place->longitude) <= 180, "a longitude beyond 180 degrees was taken");
            fuzzCheck(!settings.place->name.empty() && settings.place->name.size() <= 120, "a name was taken unchecked");
            for (const char c : settings.place->printedName + settings.placeMenuName)
                fuzzCheck(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a printed name holds a control code");
        }
    } catch (const SettingsError& refusal) {
        fuzzCheck(refusal.message.rfind("quillmoor.toml", 0) == 0, "a refusal does not name the file");
        // Every line after the first is a town's candidate: two blanks, then
        // one of the gazetteer's towns.
        for (std::size_t end = refusal.message.find('\n'); end != std::string::npos;
             end = refusal.message.find('\n', end + 1)) {
            const std::string line = refusal.message.substr(end + 1, refusal.message.find('\n', end + 1) - end - 1);
            fuzzCheck(line.rfind("  Twin, ", 0) == 0 || line.rfind("  Lone, ", 0) == 0, "a refusal is not one line");
        }
    }
    return 0;
}
