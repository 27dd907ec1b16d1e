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

// Every rise and set of a day, in any number: up from each rise to the set
// after it, and all day or not at all without either.
TEST(SkySpansTest, EveryCrossingOfADayBoundsItsSpans) {
    const struct {
        const char* what;
        std::vector<int> rises, sets;
        bool upAllDay;
        std::vector<MinuteSpan> up;
    } cases[] = {
        {"rise then set", {330}, {1230}, false, {{330, 1230}}},
        {"set then rise: up at midnight", {200}, {150}, false, {{0, 150}, {200, 1440}}},
        {"two rises and a set", {20, 1420}, {60}, false, {{20, 60}, {1420, 1440}}},
        {"two sets and a rise", {700}, {5, 1435}, true, {{0, 5}, {700, 1435}}},
        {"up all day", {}, {}, true, {{0, 1440}}},
        {"down all day", {}, {}, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aboveHorizonBetween(c.rises, c.sets, c.upAllDay), c.up) << c.what;
    }
    EXPECT_EQ(restOfDay({{20, 60}, {1420, 1440}}), (std::vector<MinuteSpan>{{0, 20}, {60, 1420}}));
    EXPECT_EQ(restOfDay({}), (std::vector<MinuteSpan>{{0, 1440}}));
}

}  // namespace
