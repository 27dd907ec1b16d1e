// A place of one's own from a town, a position, a clock and a name, each
// taken from what was given and the rest from the town or the towns nearby.
#include "app/places/own_place.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixed_place_services.h"
#include "tests/support/fixed_time_zones.h"

namespace {

class OwnPlaceTest : public ::testing::Test {
protected:
    OwnPlaceTest() {
        zones.zones["Test/Central"] = {{-2208988800, -21600, 0}};
        zones.zones["Test/Oslo"] = {{-2208988800, 3600, 0}};
        places.gazetteer.list = {
            duluth,
            fixedTown("Troms\u00F8", "", "Test/Oslo", 69.6489, 18.95508, 41915, "Norway", "NO"),
            fixedTown("Saint-Jean-sur-Richelieu-des-Longues-Rives", "Quebec", "Test/Central", 45.3, -73.25, 92394,
                      "Canada", "CA"),
        };
    }

    const Town duluth = fixedTown("Duluth", "Minnesota", "Test/Central", 46.78327, -92.10658, 86265);
    FixedTimeZones zones;
    FixedPlaceServices places;
};

TEST_F(OwnPlaceTest, ATownGivesWhatIsNotGivenBesideIt) {
    const OwnPlaceMade town = ownPlaceOf({duluth, {}, {}, {}, {}}, places, zones);
    EXPECT_EQ(town.place.name, "Duluth");
    EXPECT_EQ(town.place.printedName, "Duluth");
    EXPECT_EQ(town.place.latitude, 46.78327);
    EXPECT_EQ(town.place.longitude, -92.10658);
    EXPECT_EQ(town.place.clock.zoneName, "Test/Central");
    EXPECT_FALSE(town.clockFrom);
    EXPECT_EQ(town.menuName, "Duluth, Minnesota");

    const OwnPlaceMade overridden =
        ownPlaceOf({duluth, 47.0, {}, offsetClock(-6, DaylightSavingRule::Us), "Island Lake"}, places, zones);
    EXPECT_EQ(overridden.place.latitude, 47.0);
    EXPECT_EQ(overridden.place.longitude, -92.10658);
    EXPECT_TRUE(overridden.place.clock.zoneName.empty());
    EXPECT_EQ(overridden.place.name, "Island Lake");
    EXPECT_EQ(overridden.menuName, "Island Lake");

    // A town without a state is named with its country; a long name is cut to 30 characters.
    EXPECT_EQ(ownPlaceOf({places.gazetteer.list[1], {}, {}, {}, {}}, places, zones).menuName, "Tromso, Norway");
    EXPECT_EQ(ownPlaceOf({places.gazetteer.list[2], {}, {}, {}, {}}, places, zones).place.name,
              "Saint-Jean-sur-Richelieu-des-L");
}

TEST_F(OwnPlaceTest, APositionWithoutAClockTakesTheZoneOfATownWithin150Kilometres) {
    // 0.9 degrees of latitude south of Duluth: 100 km.
    const OwnPlaceMade near = ownPlaceOf({{}, 45.88, -92.10658, {}, "Lake"}, places, zones);
    ASSERT_TRUE(near.clockFrom);
    EXPECT_EQ(near.clockFrom->town.name, "Duluth");
    EXPECT_NEAR(near.clockFrom->kilometres, 100, 1);
    EXPECT_EQ(near.place.clock.zoneName, "Test/Central");
    EXPECT_EQ(near.place.latitude, 45.88);
    // 1.5 degrees: 167 km, too far to guess the clock.
    EXPECT_THROW(ownPlaceOf({{}, 45.28, -92.10658, {}, "Lake"}, places, zones), NoTownNearby);
}

TEST_F(OwnPlaceTest, ATownRefusalListsTheCandidatesOneALine) {
    places.gazetteer.list.push_back(fixedTown("Duluth", "Georgia", "Test/Central", 34.00288, -84.14464, 29331));
    try {
        townNamed("Duluth", places);
        ADD_FAILURE() << "found";
    } catch (const TownRefusal& refusal) {
        EXPECT_EQ(refusal.lines(),
                  "\"Duluth\" names 2 towns; add a state or country, such as \"Duluth, Minnesota\"\n"
                  "  Duluth, Minnesota, United States of America\n"
                  "  Duluth, Georgia, United States of America");
    }
    try {
        townNamed("Xanadu", places);
        ADD_FAILURE() << "found";
    } catch (const TownRefusal& refusal) {
        EXPECT_TRUE(refusal.candidates.empty());
        EXPECT_EQ(refusal.lines(), "no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)");
    }
    EXPECT_EQ(townsMatching("Duluth", places).size(), 2u);
}

}  // namespace
