#include "report/chart/sky_spans.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct SkyCase {
    const char* what;
    std::optional<int> rise;
    std::optional<int> set;
    std::vector<MinuteSpan> up;
    std::vector<MinuteSpan> night;  // with rise and set taken as the sun's
};

TEST(SkySpansTest, UpFromRiseToSetAndNightTheRest) {
    const std::vector<SkyCase> cases = {
        {"rise before set", 330, 1230, {{330, 1230}}, {{0, 330}, {1230, 1440}}},
        {"set before rise: up at midnight", 200, 150, {{0, 150}, {200, 1440}}, {{150, 200}}},
        {"no set that day: up until midnight", 500, std::nullopt, {{500, 1440}}, {{0, 500}}},
        {"no rise that day: up since midnight", std::nullopt, 900, {{0, 900}}, {{900, 1440}}},
        {"neither: not known from the day", std::nullopt, std::nullopt, {}, {}},
        {"rise at midnight", 0, 600, {{0, 600}}, {{600, 1440}}},
        {"times outside the day are kept to it", -20, 1500, {{0, 1440}}, {}},
    };
    for (const SkyCase& c : cases) {
        EXPECT_EQ(aboveHorizon(c.rise, c.set), c.up) << c.what;
        EXPECT_EQ(nightSpans(c.rise, c.set), c.night) << c.what;
    }
}

}  // namespace
