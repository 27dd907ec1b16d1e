// The station a position takes its tides from, and stations by words of
// their names.

#include <gtest/gtest.h>

#include "tides/station_choice.h"

namespace {

const std::vector<TideStationSummary> stations = {
    {10, "San Francisco, San Francisco Bay, California", 37.8063, -122.4659, "America/Los_Angeles", true},
    {11, "Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California", 37.79, -122.387, "America/Los_Angeles", true},
    {12, "Alameda, San Francisco Bay, California (sub)", 37.7717, -122.3, "America/Los_Angeles", false},
    {20, "Boston, Boston Harbor, Massachusetts", 42.3539, -71.0503, "America/New_York", true},
};

TEST(StationChoiceTest, NearestStationAndItsDistance) {
    // Sausalito, about 5 km north of the Golden Gate station.
    const std::optional<NearestTideStation> sausalito = nearestTideStation(stations, 37.8591, -122.4853);
    ASSERT_TRUE(sausalito);
    EXPECT_EQ(sausalito->station->id, 10);
    EXPECT_NEAR(sausalito->kilometres, 6.1, 0.2);
    const std::optional<NearestTideStation> indianapolis = nearestTideStation(stations, 39.7684, -86.1581);
    ASSERT_TRUE(indianapolis);
    EXPECT_EQ(indianapolis->station->id, 20);
    EXPECT_GT(indianapolis->kilometres, defaultTideStationKilometres);
    EXPECT_FALSE(nearestTideStation({}, 0, 0));
}

TEST(StationChoiceTest, NamesHoldingEveryWordInAnyCase) {
    const auto ids = [](const std::vector<const TideStationSummary*>& found) {
        std::vector<int> v;
        v.reserve(found.size());
        for (const TideStationSummary* s : found) v.push_back(s->id);
        return v;
    };
    EXPECT_EQ(ids(tideStationsNamed(stations, "san francisco bay")), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(ids(tideStationsNamed(stations, "BAY  boston")), (std::vector<int>{}));
    EXPECT_EQ(ids(tideStationsNamed(stations, "pier 22\xC2\xBD")), (std::vector<int>{11}));
    EXPECT_EQ(ids(tideStationsNamed(stations, "(sub)")), (std::vector<int>{12}));
    EXPECT_EQ(ids(tideStationsNamed(stations, " ")).size(), stations.size());
}

}  // namespace
