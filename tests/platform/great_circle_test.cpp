#include <gtest/gtest.h>

#include <numbers>

#include "platform/gazetteer.h"

namespace {

TEST(GreatCircleTest, DistancesOnTheMeanSphere) {
    const double kilometresPerDegree = earthMeanRadiusKilometres * std::numbers::pi / 180;  // 111.195
    // Within a millionth of a metre: the haversine's rounding.
    EXPECT_NEAR(greatCircleKilometres(44, -93, 45, -93), kilometresPerDegree, 1e-9);
    EXPECT_NEAR(greatCircleKilometres(0, 179.5, 0, -179.5), kilometresPerDegree, 1e-9);  // across the date line
    EXPECT_DOUBLE_EQ(greatCircleKilometres(0, 0, 0, 180), earthMeanRadiusKilometres * std::numbers::pi);
    EXPECT_DOUBLE_EQ(greatCircleKilometres(90, 0, -90, 0), earthMeanRadiusKilometres * std::numbers::pi);
    EXPECT_EQ(greatCircleKilometres(46.78, -92.1, 46.78, -92.1), 0);
    // Minneapolis to Duluth by the spherical law of cosines: 219.6117 km.
    EXPECT_NEAR(greatCircleKilometres(44.97997, -93.26384, 46.78327, -92.10658), 219.6117, 1e-4);
}

}  // namespace
