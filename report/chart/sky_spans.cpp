#include "report/chart/sky_spans.h"

#include <algorithm>

namespace {

constexpr int midnight = 0;
constexpr int nextMidnight = 1440;

int withinDay(int minutes) { return std::clamp(minutes, midnight, nextMidnight); }

// Adds [start, end) when it is not empty.
void addSpan(std::vector<MinuteSpan>& spans, int start, int end) {
    if (end > start) spans.push_back({start, end});
}

}  // namespace

std::vector<MinuteSpan> aboveHorizon(std::optional<int> rise, std::optional<int> set) {
    std::vector<MinuteSpan> spans;
    if (rise && set) {
        const int r = withinDay(*rise);
        const int s = withinDay(*set);
        if (r < s) {
            addSpan(spans, r, s);
        } else {
            // Up at midnight, set, and risen again before the next midnight.
            addSpan(spans, midnight, s);
            addSpan(spans, r, nextMidnight);
        }
    } else if (rise) {
        addSpan(spans, withinDay(*rise), nextMidnight);
    } else if (set) {
        addSpan(spans, midnight, withinDay(*set));
    }
    return spans;
}

std::vector<MinuteSpan> nightSpans(std::optional<int> sunrise, std::optional<int> sunset) {
    std::vector<MinuteSpan> night;
    if (!sunrise && !sunset) return night;
    int from = midnight;
    for (const MinuteSpan& up : aboveHorizon(sunrise, sunset)) {
        addSpan(night, from, up.startMinutes);
        from = up.endMinutes;
    }
    addSpan(night, from, nextMidnight);
    return night;
}

std::vector<MinuteSpan> belowTwilight(const TwilightTimes& twilight) {
    if (twilight.dawn || twilight.dusk) return nightSpans(twilight.dawn, twilight.dusk);
    if (twilight.state == sky::TwilightState::BelowAllWindow) return {{midnight, nextMidnight}};
    return {};
}

std::vector<MinuteSpan> sunDownSpans(std::optional<int> sunrise, std::optional<int> sunset,
                                     const TwilightTimes& civil) {
    if (sunrise || sunset) return nightSpans(sunrise, sunset);
    if (civil.state == sky::TwilightState::AboveAllWindow) return {};
    return {{midnight, nextMidnight}};
}
