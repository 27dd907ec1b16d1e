// A number with a fixed count of decimals is what std::to_chars writes of it:
// the moon's fractions and distances, numbers at and beside a half of their
// last decimal (where a scaled figure's rounding could decide wrongly), and
// the numbers the quick way leaves to the library (negative, huge, not finite).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "report/fixed_decimals.h"

namespace {

std::string byLibrary(double value, int decimals) {
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

void expectLibrarysText(double value, int decimals) {
    std::string text = "x";
    appendFixedDecimals(text, value, decimals);
    ASSERT_EQ(text, "x" + byLibrary(value, decimals)) << std::hexfloat << value << " to " << decimals;
}

TEST(FixedDecimalsTest, WritesWhatToCharsWrites) {
    const std::vector<double> values = {0,      1,        0.5,         0.0625,   0.0005,  0.9995,  0.0015, 2.5,
                                        1.25,   384400.5, 356400.4999, 0.999949, 1e-9,    123.456, 1e11,   1e12,
                                        1e15,   1e300,    -0.0,        -0.5,     -384400, 5e-324,  0.1,    0.7};
    for (int decimals = 0; decimals <= 6; ++decimals) {
        for (const double value : values) expectLibrarysText(value, decimals);
        expectLibrarysText(std::numeric_limits<double>::infinity(), decimals);
        expectLibrarysText(std::numeric_limits<double>::quiet_NaN(), decimals);
    }
}

TEST(FixedDecimalsTest, NumbersBesideAHalfOfTheLastDecimal) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        for (int k = 0; k < 3000; ++k) {
            for (const double scale : {1.0, 1000.0, 1e6}) {
                const double half = (k * scale + 0.5) * unit;
                double near = half;
                for (int step = 0; step < 4; ++step) near = std::nextafter(near, 0.0);
                for (int step = 0; step < 8; ++step, near = std::nextafter(near, 1e300))
                    expectLibrarysText(near, decimals);
            }
        }
    }
}

TEST(FixedDecimalsTest, FractionsAndDistancesOfTheMoon) {
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> fraction(0, 1);
    std::uniform_real_distribution<double> distance(350000, 410000);
    for (int k = 0; k < 200000; ++k) {
        expectLibrarysText(fraction(random), 3);
        expectLibrarysText(distance(random), 0);
        expectLibrarysText(distance(random) / 1000, 2);
    }
}

}  // namespace
