#include "app/places/coordinates.h"

#include <gtest/gtest.h>

namespace {

TEST(CoordinatesTest, ReadsTheFormsPeopleWrite) {
    const struct {
        const char* text;
        double degrees;
    } latitudes[] = {
        // Decimal, as written to the last bit.
        {"44.98", 44.98},
        {"-33.87", -33.87},
        {"+21.3", 21.3},
        {"44.98N", 44.98},
        {"33.87 s", -33.87},
        {"N 44.98", 44.98},
        {"44.98\u00B0N", 44.98},
        // Degrees and minutes.
        {"44 58 N", 44 + 58 / 60.0},
        {"44\u00B058'N", 44 + 58 / 60.0},
        {"44\u00B058.8'N", 44 + 58.8 / 60},
        {"44\u00B0 58.8' S", -(44 + 58.8 / 60)},
        {"-44 58", -(44 + 58 / 60.0)},
        {"44\u00BA58\u2032N", 44 + 58 / 60.0},
        {"S 33\u00B0 52.2\u2019", -(33 + 52.2 / 60)},
        // Degrees, minutes and seconds.
        {"44\u00B058'48\"N", 44 + 58 / 60.0 + 48 / 3600.0},
        {"44 58 48.5 N", 44 + 58 / 60.0 + 48.5 / 3600},
        {"44\u00B058\u203248\u2033N", 44 + 58 / 60.0 + 48 / 3600.0},
        {"44\u00B058'48''N", 44 + 58 / 60.0 + 48 / 3600.0},
        {"44\u00B0 58\u2019 48\u201D", 44 + 58 / 60.0 + 48 / 3600.0},
        {"0 0 59.9", 59.9 / 3600},
    };
    for (const auto& c : latitudes) {
        SCOPED_TRACE(c.text);
        const Coordinate read = readCoordinate(c.text, 'N', 'S');
        EXPECT_EQ(read.fault, CoordinateFault::None);
        EXPECT_EQ(read.degrees, c.degrees);
    }
    EXPECT_EQ(readCoordinate("93\u00B016'W", 'E', 'W').degrees, -(93 + 16 / 60.0));
    EXPECT_EQ(readCoordinate("151.21e", 'E', 'W').degrees, 151.21);
}

TEST(CoordinatesTest, RefusesWhatIsNoneOfThem) {
    const struct {
        const char* text;
        CoordinateFault fault;
    } cases[] = {
        {"", CoordinateFault::Malformed},
        {"N", CoordinateFault::Malformed},
        {"44,98", CoordinateFault::Malformed},
        {"4e1", CoordinateFault::Malformed},
        {"44.98E", CoordinateFault::Malformed},     // the other axis's letter
        {"-44.98N", CoordinateFault::Malformed},    // a sign and a letter
        {"N44.98S", CoordinateFault::Malformed},    // two letters
        {"- 44.98", CoordinateFault::Malformed},
        {"44.5 30", CoordinateFault::Malformed},    // a fraction before the last part
        {"44 58 48 12", CoordinateFault::Malformed},
        {"44 -58", CoordinateFault::Malformed},
        {"58'", CoordinateFault::Malformed},        // minutes without degrees
        {"44\u00B058\"", CoordinateFault::Malformed},  // a second mark on the minutes
        {"44\u00B0\u00B0", CoordinateFault::Malformed},
        {"44..9", CoordinateFault::Malformed},
        {".", CoordinateFault::Malformed},
        {"44 75 N", CoordinateFault::SixtyOrMore},
        {"44\u00B058'60\"", CoordinateFault::SixtyOrMore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readCoordinate(c.text, 'N', 'S').fault, c.fault);
    }
}

}  // namespace
