// The towns of the places command as text, CSV and JSON.
#include "app/command/town_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/fixed_place_services.h"

namespace {

const std::vector<Town> towns = {
    fixedTown("Springfield", "Missouri", "America/Chicago", 37.21533, -93.29824, 166810),
    fixedTown("Troms\u00F8", "", "Europe/Oslo", 69.6489, 18.95508, 41915, "Norway", "NO"),
    fixedTown("Lake \"Big\", The", "Rio Negro", "America/Argentina/Salta", -39.5, -68.05, 15000, "Argentina", "AR"),
};

TEST(TownListTest, TextHasAColumnEachCountedInCharacters) {
    EXPECT_EQ(townListText(towns),
              "NAME             STATE      COUNTRY                   POSITION       ZONE                      PEOPLE\n"
              "Springfield      Missouri   United States of America  37.22N 93.30W  America/Chicago          166,810\n"
              "Troms\u00F8                      Norway                    69.65N 18.96E  Europe/Oslo               41,915\n"
              "Lake \"Big\", The  Rio Negro  Argentina                 39.50S 68.05W  America/Argentina/Salta   15,000\n");
}

TEST(TownListTest, CsvQuotesAsTheDayRecordsDoAndKeepsTheNumbersWhole) {
    EXPECT_EQ(townListCsv(towns),
              "name,state,country,country_code,latitude,longitude,zone,population\r\n"
              "Springfield,Missouri,United States of America,US,37.21533,-93.29824,America/Chicago,166810\r\n"
              "Troms\u00F8,,Norway,NO,69.6489,18.95508,Europe/Oslo,41915\r\n"
              "\"Lake \"\"Big\"\", The\",Rio Negro,Argentina,AR,-39.5,-68.05,America/Argentina/Salta,15000\r\n");
}

TEST(TownListTest, JsonReadsBackWithEveryValue) {
    const nlohmann::json document = nlohmann::json::parse(townListJson("Spring", towns));
    EXPECT_EQ(document["query"], "Spring");
    ASSERT_EQ(document["towns"].size(), 3u);
    const nlohmann::json& first = document["towns"][0];
    EXPECT_EQ(first["name"], "Springfield");
    EXPECT_EQ(first["state"], "Missouri");
    EXPECT_EQ(first["country"], "United States of America");
    EXPECT_EQ(first["country_code"], "US");
    EXPECT_EQ(first["latitude"], 37.21533);
    EXPECT_EQ(first["longitude"], -93.29824);
    EXPECT_EQ(first["zone"], "America/Chicago");
    EXPECT_EQ(first["population"], 166810);
    EXPECT_EQ(document["towns"][1]["name"], "Troms\u00F8");
    EXPECT_TRUE(document["towns"][1]["state"].is_null());
    // A query that is not UTF-8 still makes a document.
    EXPECT_NO_THROW(nlohmann::json::parse(townListJson("\xC3", {})));
}

}  // namespace
