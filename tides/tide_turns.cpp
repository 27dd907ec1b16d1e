#include "tides/tide_turns.h"

#include <algorithm>
#include <cstdlib>

#include "tides/tide_height.h"

namespace {

constexpr std::int64_t sampleSeconds = 360;

// The instant within (before, after] where the rise changes sign, `rising`
// telling its sign at `before`.
std::int64_t turnBetween(const TideHarmonics& harmonics, std::int64_t before, std::int64_t after, bool rising) {
    while (after - before > tideTurnSeconds) {
        const std::int64_t middle = before + (after - before) / 2;
        if ((tideRiseAt(harmonics, middle) > 0) == rising)
            before = middle;
        else
            after = middle;
    }
    return after;
}

}  // namespace

std::vector<TideTurn> referenceTideTurns(const TideHarmonics& harmonics, std::int64_t fromUtc, std::int64_t toUtc) {
    std::vector<TideTurn> turns;
    if (toUtc <= fromUtc) return turns;
    std::int64_t before = fromUtc - sampleSeconds;
    bool rising = tideRiseAt(harmonics, before) > 0;
    while (before < toUtc) {
        const std::int64_t after = before + sampleSeconds;
        const bool risingAfter = tideRiseAt(harmonics, after) > 0;
        if (risingAfter != rising) {
            const std::int64_t at = turnBetween(harmonics, before, after, rising);
            if (at >= fromUtc && at < toUtc) turns.push_back({at, tideHeightAt(harmonics, at), rising});
            rising = risingAfter;
        }
        before = after;
    }
    return turns;
}

std::vector<TideTurn> subordinateTideTurns(const TideHarmonics& reference, double toOwnUnit,
                                           const TideOffsets& offsets, std::int64_t fromUtc, std::int64_t toUtc) {
    const int widest = std::max(std::abs(offsets.highWaterMinutes), std::abs(offsets.lowWaterMinutes));
    const std::int64_t margin = static_cast<std::int64_t>(widest) * 60 + sampleSeconds;
    std::vector<TideTurn> turns;
    for (const TideTurn& turn : referenceTideTurns(reference, fromUtc - margin, toUtc + margin)) {
        const int minutes = turn.high ? offsets.highWaterMinutes : offsets.lowWaterMinutes;
        const double factor = turn.high ? offsets.highWaterFactor : offsets.lowWaterFactor;
        const double addition = turn.high ? offsets.highWaterAddition : offsets.lowWaterAddition;
        const TideTurn moved{turn.utcSeconds + static_cast<std::int64_t>(minutes) * 60,
                             turn.height * toOwnUnit * factor + addition, turn.high};
        if (moved.utcSeconds >= fromUtc && moved.utcSeconds < toUtc) turns.push_back(moved);
    }
    std::stable_sort(turns.begin(), turns.end(),
                     [](const TideTurn& a, const TideTurn& b) { return a.utcSeconds < b.utcSeconds; });
    return turns;
}
