// Fuzz target: a settings file read as the program reads it.
//
// Input: the file's text. It is read into settings or refused with one
// SettingsError line naming the file, never anything else; a place read from
// it is one the tables can use.
#include <cmath>
#include <string>

#include "app/settings_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/fixed_time_zones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    static FixedTimeZones zones = [] {
        FixedTimeZones z;
        z.zones["America/Chicago"] = {{-2208988800, -21600, 0}};
        return z;
    }();
    try {
        const Settings settings = parseSettings(input.rest(), "quillmoor.toml", zones);
        if (settings.place) {
            fuzzCheck(std::fabs(settings.place->latitude) <= 90, "a latitude beyond 90 degrees was taken");
            fuzzCheck(std::fabs(settings.place->longitude) <= 180, "a longitude beyond 180 degrees was taken");
            fuzzCheck(!settings.place->name.empty() && settings.place->name.size() <= 120, "a name was taken unchecked");
        }
    } catch (const SettingsError& refusal) {
        fuzzCheck(refusal.message.rfind("quillmoor.toml", 0) == 0, "a refusal does not name the file");
        fuzzCheck(refusal.message.find('\n') == std::string::npos, "a refusal is not one line");
    }
    return 0;
}
