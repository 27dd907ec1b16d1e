#include "platform/reader_clock.h"

namespace {

ClockHours chosenClock = ClockHours::twelve;

}  // namespace

ClockHours readerClock() { return chosenClock; }

void chooseReaderClock(ClockHours hours) { chosenClock = hours; }

std::optional<ClockHours> clockHoursNamed(std::string_view text) {
    if (text == "12") return ClockHours::twelve;
    if (text == "24") return ClockHours::twentyFour;
    return std::nullopt;
}

std::string timeLocaleName(const std::function<const char*(const char*)>& environment) {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = environment(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}
