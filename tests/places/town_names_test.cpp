// Towns by name against the real gazetteer (libgeonames) as the build
// indexed it into its data folder, folded and shown by the real
// transliteration (ICU), with the postal codes of the packed states file.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/location.h"
#include "app/places/state_record.h"
#include "app/places/town_index_store.h"
#include "app/places/town_match.h"
#include "platform/cp437_text.h"
#include "platform/geonames/geonames_gazetteer.h"
#include "platform/icu/icu_transliteration.h"
#include "platform/record_files.h"

#ifndef QUILLMOOR_DATA_DIR
#error "QUILLMOOR_DATA_DIR must name the folder of the packed data files"
#endif

namespace {

class TownNamesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DirectoryRecordFiles files(QUILLMOOR_DATA_DIR);
        states = new std::vector<StateRecord>(readStateRecords(*files.open(std::string(statesFileName), stateRecordSize)));
        gazetteer = new GeonamesGazetteer;
        latin = new IcuTransliteration;
        // The build's index, which must be the gazetteer's as it is now.
        const std::filesystem::path built = std::filesystem::path(QUILLMOOR_DATA_DIR) / townIndexFileName;
        index = new TownIndex(townIndexOf(
            gazetteer->stamp(), [] () -> const Gazetteer& { return *gazetteer; },
            []() -> const Transliteration& { throw std::logic_error("the build's index is stale"); }, {built},
            std::nullopt));
    }
    static void TearDownTestSuite() {
        delete index;
        delete latin;
        delete gazetteer;
        delete states;
    }

    TownMatch match(const std::string& query) const { return TownMatcher(*index, *latin, *states).match(query); }

    static std::vector<StateRecord>* states;
    static GeonamesGazetteer* gazetteer;
    static IcuTransliteration* latin;
    static TownIndex* index;
};

std::vector<StateRecord>* TownNamesTest::states = nullptr;
GeonamesGazetteer* TownNamesTest::gazetteer = nullptr;
IcuTransliteration* TownNamesTest::latin = nullptr;
TownIndex* TownNamesTest::index = nullptr;

TEST_F(TownNamesTest, QueriesFindTheirTown) {
    ASSERT_EQ(states->size(), 51u);
    const struct {
        const char* query;
        const char* name;
        const char* state;
        const char* countryCode;
        const char* zone;
    } cases[] = {
        {"Duluth, MN", "Duluth", "Minnesota", "US", "America/Chicago"},
        {"Duluth, Minnesota", "Duluth", "Minnesota", "US", "America/Chicago"},
        {"Duluth, GA", "Duluth", "Georgia", "US", "America/New_York"},
        {"Springfield, Illinois", "Springfield", "Illinois", "US", "America/Chicago"},
        {"Springfield, IL", "Springfield", "Illinois", "US", "America/Chicago"},
        {"springfield, or", "Springfield", "Oregon", "US", "America/Los_Angeles"},
        {"Paris", "Paris", "\u00CEle-de-France Region", "FR", "Europe/Paris"},
        {"Paris, France", "Paris", "\u00CEle-de-France Region", "FR", "Europe/Paris"},
        {"Paris, FR", "Paris", "\u00CEle-de-France Region", "FR", "Europe/Paris"},
        {"Paris, TX", "Paris", "Texas", "US", "America/Chicago"},
        {"Portland, ME", "Portland", "State of Maine", "US", "America/New_York"},
        {"Portland, Oregon", "Portland", "Oregon", "US", "America/Los_Angeles"},
        {"Washington, DC", "Washington D.C.", "District of Columbia", "US", "America/New_York"},
        {"Minneapolis", "Minneapolis", "Minnesota", "US", "America/Chicago"},
        {"Saint Paul, MN", "Saint Paul", "Minnesota", "US", "America/Chicago"},
        {"London, Ontario", "London", "Ontario", "CA", "America/Toronto"},
        // Accents folded on the query, as the gazetteer keeps some names without them.
        {"Z\u00FCrich", "Zurich", "Canton of Zurich", "CH", "Europe/Zurich"},
        {"Zurich, CH", "Zurich", "Canton of Zurich", "CH", "Europe/Zurich"},
        {"Krak\u00F3w", "Krakow", "Lesser Poland Voivodeship", "PL", "Europe/Warsaw"},
        {"\u0141\u00F3d\u017A", "Lodz", "\u0141\u00F3d\u017A Voivodeship", "PL", "Europe/Warsaw"},
        {"Tromso", "Troms\u00F8", "Troms og Finnmark", "NO", "Europe/Oslo"},
        {"Troms\u00F8", "Troms\u00F8", "Troms og Finnmark", "NO", "Europe/Oslo"},
        {"T\u00F8nsberg", "T\u00F8nsberg", "Vestfold og Telemark", "NO", "Europe/Oslo"},
        {"S\u00E3o Paulo", "S\u00E3o Paulo", "S\u00E3o Paulo", "BR", "America/Sao_Paulo"},
        {"Sao Paulo, Brazil", "S\u00E3o Paulo", "S\u00E3o Paulo", "BR", "America/Sao_Paulo"},
        // Short forms written either way.
        {"St Paul, MN", "Saint Paul", "Minnesota", "US", "America/Chicago"},
        {"Ft. Worth", "Fort Worth", "Texas", "US", "America/Chicago"},
        {"Mt. Vernon, NY", "Mount Vernon", "New York", "US", "America/New_York"},
        {"Pt. Pleasant", "Point Pleasant", "New Jersey", "US", "America/New_York"},
        {"Saint Louis, MO", "St Louis", "Missouri", "US", "America/Chicago"},
        {"St. Louis, Missouri", "St Louis", "Missouri", "US", "America/Chicago"},
        // By a name of the gazetteer's translations.
        {"M\u00FCnchen", "Munich", "Bavaria", "DE", "Europe/Berlin"},
        {"Wien", "Vienna", "Vienna", "AT", "Europe/Vienna"},
        {"K\u00F6ln", "Cologne", "North Rhine-Westphalia", "DE", "Europe/Berlin"},
        {"Moskau", "Moscow", "Moscow", "RU", "Europe/Moscow"},
        {"\u041C\u043E\u0441\u043A\u0432\u0430", "Moscow", "Moscow", "RU", "Europe/Moscow"},
        {"Lisboa", "Lisbon", "Lisbon District", "PT", "Europe/Lisbon"},
        // A name begun with the query's whole words, not a word further on (Los Angeles).
        {"Angeles", "Angeles City", "Central Luzon", "PH", "Asia/Manila"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const TownMatch found = match(c.query);
        ASSERT_EQ(found.kind, TownMatchKind::Found);
        ASSERT_EQ(found.towns.size(), 1u);
        const Town& town = found.towns.front();
        EXPECT_EQ(town.name, c.name);
        EXPECT_EQ(town.state, c.state);
        EXPECT_EQ(town.countryCode, c.countryCode);
        EXPECT_EQ(town.zoneName, c.zone);
    }
}

TEST_F(TownNamesTest, AmbiguousQueriesListTheirCandidatesLargestFirst) {
    const TownMatch springfield = match("Springfield");
    ASSERT_EQ(springfield.kind, TownMatchKind::Ambiguous);
    std::vector<std::string> candidateStates;
    for (const Town& town : springfield.towns) {
        EXPECT_EQ(town.name, "Springfield");  // not West Springfield
        candidateStates.push_back(town.state);
    }
    ASSERT_GE(candidateStates.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(candidateStates.begin(), candidateStates.begin() + 5),
              (std::vector<std::string>{"Missouri", "Massachusetts", "Illinois", "Oregon", "Ohio"}));
    EXPECT_EQ(townLine(springfield.towns[2]), "Springfield, Illinois, United States of America");

    const TownMatch duluth = match("Duluth");
    ASSERT_EQ(duluth.kind, TownMatchKind::Ambiguous);
    ASSERT_EQ(duluth.towns.size(), 2u);
    EXPECT_EQ(duluth.towns[0].state, "Minnesota");
    EXPECT_EQ(duluth.towns[1].state, "Georgia");
    EXPECT_EQ(townMatchRefusal("Duluth", duluth),
              "\"Duluth\" names 2 towns; add a state or country, such as \"Duluth, Minnesota\"");
}

TEST_F(TownNamesTest, NeverAnotherTownInSilence) {
    const struct {
        const char* query;
        TownMatchKind kind;
        const char* firstCandidate;  // townLine of the first
        std::size_t candidates;      // in all
    } cases[] = {
        // Missouri's 316 thousand and Senegal's 176 thousand are of one rank.
        {"Saint Louis", TownMatchKind::Ambiguous, "St Louis, Missouri, United States of America", 4},
        {"St. Louis", TownMatchKind::Ambiguous, "St Louis, Missouri, United States of America", 4},
        // Minnesota's 285 thousand and Réunion's 99 thousand.
        {"St. Paul", TownMatchKind::Ambiguous, "Saint Paul, Minnesota, United States of America", 2},
        // Brainerd, Minnesota, is under 15,000 people.
        {"Brainerd", TownMatchKind::NoMatch, "East Brainerd, Tennessee, United States of America", 1},
        {"Minneapolsi", TownMatchKind::NoMatch, "Minneapolis, Minnesota, United States of America", 1},
        {"Minneap", TownMatchKind::NoMatch, "Minneapolis, Minnesota, United States of America", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const TownMatch found = match(c.query);
        EXPECT_EQ(found.kind, c.kind);
        ASSERT_FALSE(found.towns.empty());
        EXPECT_EQ(townLine(found.towns.front()), c.firstCandidate);
        EXPECT_EQ(found.candidateCount, c.candidates);
    }
    EXPECT_EQ(townMatchRefusal("Minneapolsi", match("Minneapolsi")),
              "no town \"Minneapolsi\" in the gazetteer (towns of 15,000 people and more; a smaller town by its "
              "latitude and longitude); did you mean \"Minneapolis, Minnesota\"?");
    // One letter is no word of a name: hundreds of candidates, twenty listed.
    for (const char* letter : {"y", "\u00FF"}) {
        SCOPED_TRACE(letter);
        const TownMatch found = match(letter);
        EXPECT_EQ(found.kind, TownMatchKind::NoMatch);
        EXPECT_EQ(found.towns.size(), listedCandidates);
        EXPECT_GT(found.candidateCount, 100u);
    }
}

TEST_F(TownNamesTest, ATownIsShownUnderItsNameInTheReadersLanguage) {
    const Town munich = match("Munich").towns.front();
    EXPECT_EQ(gazetteer->nameIn(munich, "de"), "M\u00FCnchen");
    EXPECT_EQ(gazetteer->nameIn(munich, "de_DE.UTF-8"), "M\u00FCnchen");
    EXPECT_EQ(gazetteer->nameIn(munich, "pt"), "Munique");
    EXPECT_EQ(gazetteer->nameIn(munich, "../../etc"), "");
    EXPECT_EQ(gazetteer->nameIn(munich, "xx"), "");
}

TEST_F(TownNamesTest, NoMatchForUnknownNamesAndUnmetQualifiers) {
    for (const char* query : {"Xanadu", "Springfield, Narnia", "Duluth, TX", "Paris, DE", "Bemidji", "", " , MN"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(match(query).kind, TownMatchKind::NoMatch);
    }
}

TEST_F(TownNamesTest, APositionTakesTheZoneOfTheNearestTownWithin150Kilometres) {
    const std::optional<NearbyTown> minneapolis = nearbyTown(44.98, -93.27, *index);
    ASSERT_TRUE(minneapolis);
    EXPECT_EQ(minneapolis->town.name, "Minneapolis");
    EXPECT_EQ(minneapolis->town.zoneName, "America/Chicago");
    EXPECT_EQ(nearbyZoneNote(*minneapolis), "clock of America/Chicago, from Minneapolis 0 km away");
    // Grand Marais, Minnesota, is under 15,000 people: the nearest town is
    // Thunder Bay, Ontario, 107 km off, with a zone of its own.
    const std::optional<NearbyTown> grandMarais = nearbyTown(47.75, -90.33, *index);
    ASSERT_TRUE(grandMarais);
    EXPECT_EQ(grandMarais->town.name, "Thunder Bay");
    EXPECT_EQ(grandMarais->town.zoneName, "America/Thunder_Bay");
    EXPECT_NEAR(grandMarais->kilometres, 107, 1);
    // The middle of the North Atlantic, and the South Pole.
    EXPECT_FALSE(nearbyTown(35, -40, *index));
    EXPECT_FALSE(nearbyTown(-90, 0, *index));
}

TEST_F(TownNamesTest, NamesOfAnyScriptInCodePage437) {
    const struct {
        const char* utf8;
        std::string cp437;
    } cases[] = {
        {"Z\u00FCrich", "Z\x81rich"},
        {"Krak\u00F3w", "Krak\xA2w"},
        {"Troms\u00F8", "Tromso"},
        {"\u0141\u00F3d\u017A", "L\xA2" "dz"},
        {"\u041C\u043E\u0441\u043A\u0432\u0430", "Moskva"},
        {"\u0391\u03B8\u03AE\u03BD\u03B1", "Athena"},
        {"\u6771\u4EAC", "dong jing"},
        {"\u05EA\u05DC \u05D0\u05D1\u05D9\u05D1", "tl 'byb"},
        {"Zu\u0308rich", "Zurich"},
        {"Gie\u00DFen", "Gie\xE1" "en"},
        // The glyphs of control codes are written as ASCII, or '?' when nothing is known.
        {"Lake \u2190 Bay", "Lake <- Bay"},
        {"\u263A Cove", "? Cove"},
        {"Fish \U0001F41F", "Fish ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToPrintableCp437(c.utf8, *latin), c.cp437);
    }
    EXPECT_EQ(latin->latinAscii("\u0141\u00F3d\u017A \u20AC\t"), "Lodz ??");
}

}  // namespace
