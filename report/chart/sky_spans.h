// report/chart/sky_spans.h: the parts of a day when the sun or the moon is up.
//
// Minutes after the local midnight that starts the day, 0 .. 1440. A rise or
// set the day does not have is an absent optional, as in the day's record.
#pragma once

#include <optional>
#include <vector>

#include "astro/sky/day_glance.h"

struct MinuteSpan {
    int startMinutes = 0;
    int endMinutes = 0;
    bool operator==(const MinuteSpan&) const = default;
};

// When the body is above the horizon during the day: from its rise to its set;
// with no rise that day it was up since midnight, with no set it stays up
// until midnight. With neither the day alone cannot tell up from down, so the
// answer is empty.
std::vector<MinuteSpan> aboveHorizon(std::optional<int> rise, std::optional<int> set);

// The day's night, from sunset to sunrise: the rest of the day outside the
// sun's spans. Empty when the day has neither sunrise nor sunset.
std::vector<MinuteSpan> nightSpans(std::optional<int> sunrise, std::optional<int> sunset);

// When the body is above the horizon during a day whose every rise and set
// is known (an own place's, each list in time order): up from each rise to
// the set after it, up since midnight before a first set, until midnight
// after a last rise; all day or not at all, as `upAllDay` says, on a day
// without either.
std::vector<MinuteSpan> aboveHorizonBetween(const std::vector<int>& rises, const std::vector<int>& sets,
                                            bool upAllDay);

// The rest of the day outside the spans (in time order, within the day).
std::vector<MinuteSpan> restOfDay(const std::vector<MinuteSpan>& spans);

// When the sun is below a depth of twilight: from its dusk to its dawn;
// with neither, all day or not at all as the day's state says.
std::vector<MinuteSpan> belowTwilight(const TwilightTimes& twilight);

// When the sun is down by the day's sunrise and sunset, as nightSpans; a day
// with neither is all night when the sun does not stay above civil
// twilight's depth all day.
std::vector<MinuteSpan> sunDownSpans(std::optional<int> sunrise, std::optional<int> sunset,
                                     const TwilightTimes& civil);
