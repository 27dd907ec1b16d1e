// The sun cell of a table row: two readable times in ten characters.
#include <gtest/gtest.h>

#include <string>

#include "report/sun_cell.h"

namespace {

// Each row gives sunCellText a sunrise, a sunset and the sunset's suffix, with the exact cell
// expected back, so a lost blank, colon or suffix fails under the row's own name.
struct SunCellCase {
    const char* what;
    const char* sunrise;
    const char* sunset;
    // Goes with the sunset. In these rows an a is printed when that time has one-digit hours (2:50
    // 1:15a), and a p is left out.
    const char* suffix;
    const char* cell;
};

constexpr SunCellCase cases[] = {
    {"an ordinary day, as it always was", " 5:22", " 8:13", "p", " 5:22 8:13"},
    {"no sunrise or sunset, as it always was", "-----", "-----", " ", "----------"},
    {"Anchorage in June: a sunset of two-digit hours", " 4:21", "11:39", "p", "4:21 11:39"},
    {"Fairbanks: a sunset after midnight", " 3:02", "12:39", "a", "3:02 0:39a"},
    {"a sunset after one a.m.", " 2:50", " 1:15", "a", "2:50 1:15a"},
    {"Tromso in January: both of two-digit hours", "11:34", "12:13", "p", " 1134 1213"},
    {"a sunset without a sunrise", "-----", "11:39", "p", "----- 1139"},
};

TEST(SunCellTest, TwoTimesNeverRunTogetherInTenCharacters) {
    for (const SunCellCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cell = sunCellText(c.sunrise, c.sunset, c.suffix);
        EXPECT_EQ(cell, c.cell);
    }
}

}  // namespace
