#include "report/chart/sky_spans.h"

#include <algorithm>
#include <utility>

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

std::vector<MinuteSpan> restOfDay(const std::vector<MinuteSpan>& spans) {
    std::vector<MinuteSpan> rest;
    int from = midnight;
    for (const MinuteSpan& span : spans) {
        addSpan(rest, from, span.startMinutes);
        from = span.endMinutes;
    }
    addSpan(rest, from, nextMidnight);
    return rest;
}

std::vector<MinuteSpan> nightSpans(std::optional<int> sunrise, std::optional<int> sunset) {
    if (!sunrise && !sunset) return {};
    return restOfDay(aboveHorizon(sunrise, sunset));
}

std::vector<MinuteSpan> aboveHorizonBetween(const std::vector<int>& rises, const std::vector<int>& sets,
                                            bool upAllDay) {
    // The crossings in time order, a rise before a set at the same minute.
    std::vector<std::pair<int, bool>> crossings;  // minute, rise
    crossings.reserve(rises.size() + sets.size());
    for (const int r : rises) crossings.emplace_back(withinDay(r), true);
    for (const int s : sets) crossings.emplace_back(withinDay(s), false);
    std::sort(crossings.begin(), crossings.end(),
              [](const auto& a, const auto& b) { return a.first < b.first || (a.first == b.first && a.second); });
    bool up = crossings.empty() ? upAllDay : !crossings.front().second;
    int from = midnight;
    std::vector<MinuteSpan> spans;
    for (const auto& [minute, rise] : crossings) {
        if (rise && !up) from = minute;
        if (!rise && up) addSpan(spans, from, minute);
        up = rise;
    }
    if (up) addSpan(spans, from, nextMidnight);
    return spans;
}

std::vector<MinuteSpan> belowTwilight(const TwilightTimes& twilight) {
    if (twilight.dawn || twilight.dusk) {
        const auto minutes = [](const std::optional<ClockMinute>& time) {
            return time ? std::optional<int>(time->minutes) : std::nullopt;
        };
        return nightSpans(minutes(twilight.dawn), minutes(twilight.dusk));
    }
    if (twilight.state == sky::TwilightState::BelowAllWindow) return {{midnight, nextMidnight}};
    return {};
}

std::vector<MinuteSpan> sunDownSpans(std::optional<int> sunrise, std::optional<int> sunset,
                                     const TwilightTimes& civil) {
    if (sunrise || sunset) return nightSpans(sunrise, sunset);
    if (civil.state == sky::TwilightState::AboveAllWindow) return {};
    return {{midnight, nextMidnight}};
}
