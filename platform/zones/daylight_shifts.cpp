#include "platform/zones/daylight_shifts.h"

#include <algorithm>
#include <cstddef>

namespace {

// Whether a stretch the database flags as daylight saving has standard time
// below it next to it: an ordinary shift forward. Dublin's winter is flagged
// as the shifted time with standard time above it (a shift back).
bool shiftsForward(const std::vector<FlaggedStretch>& flagged, std::size_t i) {
    for (const std::size_t j : {i - 1, i + 1})
        if (j < flagged.size() && !flagged[j].daylightFlag &&
            flagged[j].stretch.utcOffsetSeconds < flagged[i].stretch.utcOffsetSeconds)
            return true;
    return false;
}

}  // namespace

std::vector<ZoneClockStretch> withDaylightShifts(const std::vector<FlaggedStretch>& flagged) {
    std::vector<ZoneClockStretch> stretches;
    for (std::size_t i = 0; i < flagged.size(); ++i) {
        const int offset = flagged[i].stretch.utcOffsetSeconds;
        int standard = offset;
        for (const std::size_t j : {i - 1, i + 1}) {
            if (j >= flagged.size() || flagged[j].daylightFlag == flagged[i].daylightFlag) continue;
            // Daylight saving above its standard neighbour; or standard time
            // above a neighbour flagged as a shift back.
            const bool below = flagged[i].daylightFlag || !shiftsForward(flagged, j);
            if (below) standard = std::min(standard, flagged[j].stretch.utcOffsetSeconds);
        }
        ZoneClockStretch s = flagged[i].stretch;
        s.daylightSeconds = offset - standard;
        stretches.push_back(s);
    }
    return stretches;
}

