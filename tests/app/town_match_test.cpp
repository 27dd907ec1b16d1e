#include "app/places/town_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/places/town_name_folding.h"
#include "tests/support/fixed_gazetteer.h"
#include "tests/support/plain_transliteration.h"

namespace {

Town town(std::string name, std::string state, std::string country, std::string code, std::uint32_t population,
          double latitude = 0, double longitude = 0, std::string zone = "Test/Zone") {
    return {std::move(name), std::move(state), std::move(country), std::move(code), std::move(zone),
            latitude, longitude, population, ""};
}

const std::string us = "United States of America";

StateRecord state(std::string code, std::string name) {
    StateRecord record;
    record.code = std::move(code);
    record.name = std::move(name);
    return record;
}

class TownMatchTest : public ::testing::Test {
protected:
    TownMatchTest() {
        gazetteer.list = {
            town("Springfield", "Missouri", us, "US", 166810),
            town("West Springfield", "Massachusetts", us, "US", 27912),
            town("Springfield", "Massachusetts", us, "US", 154341),
            town("Springfield", "Illinois", us, "US", 116565),
            town("Paris", "\u00CEle-de-France Region", "France", "FR", 2138551),
            town("Paris", "Texas", us, "US", 24782),
            town("Portland", "Oregon", us, "US", 652503),
            town("Portland", "State of Maine", us, "US", 66881),
            town("Zurich", "Canton of Zurich", "Switzerland", "CH", 341730),
            town("Lake Zurich", "Illinois", us, "US", 19993),
            town("Charleston", "West Virginia", us, "US", 51400),
            town("Washington D.C.", "District of Columbia", us, "US", 689545),
            town("Washington", "England", "United Kingdom", "GB", 53526),
            town("Richmond", "Virginia", us, "US", 220289),
            town("Richmond", "British Columbia", "Canada", "CA", 198309),
            town("Richmond", "California", us, "US", 109708),
            town("Krakow", "Lesser Poland Voivodeship", "Poland", "PL", 755050),
            town("T\u00F8nsberg", "Vestfold", "Norway", "NO", 38914, 59.26754, 10.40762, "Europe/Oslo"),
            town("Minneapolis", "Minnesota", us, "US", 410939, 44.97997, -93.26384, "America/Chicago"),
            // Made up: a tenth of the largest's people is still its rank of size.
            town("Twin", "Texas", us, "US", 100000),
            town("Twin", "Oregon", us, "US", 10000),
            town("Lone", "Texas", us, "US", 100000),
            town("Lone", "Oregon", us, "US", 9999),
            town("St. Paul", "Minnesota", us, "US", 285068),
            town("Fort Worth", "Texas", us, "US", 918915),
        };
        // Krakow in German; a translation that is its town's own name.
        gazetteer.translated = {{16, "de", "Krakau"}, {4, "fr", "Paris"}};
        latin.letters[U'\u00CE'] = "I";
        latin.letters[U'\u00FC'] = "u";
        index = TownIndex::held(TownIndex::build(gazetteer, latin));
    }

    TownMatcher matcher() const { return TownMatcher(*index, latin, states); }
    TownMatch match(const std::string& query) const { return matcher().match(query); }

    FixedGazetteer gazetteer;
    PlainTransliteration latin;
    std::optional<TownIndex> index;
    const std::vector<StateRecord> states = {
        state("IL", "Illinois"),      state("MA", "Massachusetts"), state("ME", "Maine"),
        state("DC", "Washington DC"), state("CA", "California"),    state("VA", "Virginia"),
        state("WV", "West Virginia"), state("TX", "Texas"),         state("OR", "Oregon"),
        state("MN", "Minnesota"),
    };
};

// "Springfield, Illinois" for each town, in order.
std::vector<std::string> linesOf(const TownMatch& match) {
    std::vector<std::string> lines;
    for (const Town& t : match.towns) lines.push_back(t.name + ", " + t.state);
    return lines;
}

TEST(TownQueryTest, SplitsAtCommasAndTrims) {
    const TownQuery query = readTownQuery("  Springfield ,Illinois, ,US ");
    EXPECT_EQ(query.name, "Springfield");
    EXPECT_EQ(query.qualifiers, (std::vector<std::string>{"Illinois", "US"}));
    EXPECT_TRUE(readTownQuery("Paris, ").qualifiers.empty());
    EXPECT_EQ(readTownQuery("").name, "");
}

TEST_F(TownMatchTest, TheLargestIsTakenOnlyWhenEveryOtherHasLessThanATenthOfItsPeople) {
    const struct {
        const char* query;
        TownMatchKind kind;
        std::vector<std::string> towns;
    } cases[] = {
        {"Paris", TownMatchKind::Found, {"Paris, \u00CEle-de-France Region"}},
        {"Lone", TownMatchKind::Found, {"Lone, Texas"}},
        {"Twin", TownMatchKind::Ambiguous, {"Twin, Texas", "Twin, Oregon"}},
        // 652,503 and 66,881: just within a tenth.
        {"Portland", TownMatchKind::Ambiguous, {"Portland, Oregon", "Portland, State of Maine"}},
        {"Springfield",
         TownMatchKind::Ambiguous,
         {"Springfield, Missouri", "Springfield, Massachusetts", "Springfield, Illinois"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const TownMatch found = match(c.query);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(linesOf(found), c.towns);
    }
}

TEST_F(TownMatchTest, OnlyTheVeryNameOrOneBegunWithItsWholeWordsMatchesElseTheNearestNamesAreCandidates) {
    const struct {
        const char* query;
        TownMatchKind kind;
        std::vector<std::string> towns;
    } cases[] = {
        {"zurich", TownMatchKind::Found, {"Zurich, Canton of Zurich"}},
        // The name begins with the query's whole words.
        {"West", TownMatchKind::Found, {"West Springfield, Massachusetts"}},
        // A word only begun, a word further on, a letter swapped: candidates only.
        {"Minneap", TownMatchKind::NoMatch, {"Minneapolis, Minnesota"}},
        {"Minneapolsi", TownMatchKind::NoMatch, {"Minneapolis, Minnesota"}},
        {"Zurch", TownMatchKind::NoMatch, {"Zurich, Canton of Zurich"}},
        {"Lake", TownMatchKind::Found, {"Lake Zurich, Illinois"}},
        // Edits first, then names begun with the query, then a later word.
        {"Zuric", TownMatchKind::NoMatch, {"Zurich, Canton of Zurich", "Lake Zurich, Illinois"}},
        {"Xanadu", TownMatchKind::NoMatch, {}},
        // A qualifier no candidate answers to keeps them all.
        {"Minneapolsi, TX", TownMatchKind::NoMatch, {"Minneapolis, Minnesota"}},
        {"Twinn, OR", TownMatchKind::NoMatch, {"Twin, Oregon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const TownMatch found = match(c.query);
        EXPECT_EQ(found.kind, c.kind);
        EXPECT_EQ(linesOf(found), c.towns);
    }
}

TEST_F(TownMatchTest, ShortFormsAndTranslationsFindTheirTowns) {
    const struct {
        const char* query;
        std::vector<std::string> towns;
    } cases[] = {
        {"Saint Paul", {"St. Paul, Minnesota"}},
        {"st paul, MN", {"St. Paul, Minnesota"}},
        {"Saint-Paul", {"St. Paul, Minnesota"}},
        {"Ft. Worth", {"Fort Worth, Texas"}},
        {"ft worth", {"Fort Worth, Texas"}},
        {"Krakau", {"Krakow, Lesser Poland Voivodeship"}},
        {"krakau, Poland", {"Krakow, Lesser Poland Voivodeship"}},
        {"Paris", {"Paris, \u00CEle-de-France Region"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(linesOf(match(c.query)), c.towns);
    }
    // A short form is a word of its own: "Stone" is not "Saintone".
    EXPECT_EQ(foldedAsciiName("St. Stone Mt Ste.-Foy Pt Ft"), "saint stone mount sainte foy point fort");
}

TEST_F(TownMatchTest, AnAmbiguousQueryListsAtMostTwentyCandidatesAndCountsTheRest) {
    gazetteer.list.clear();
    for (int k = 0; k < 30; ++k) gazetteer.list.push_back(town("Same", "State " + std::to_string(k), us, "US", 50000 + k));
    index = TownIndex::held(TownIndex::build(gazetteer, latin));
    const TownMatch same = match("Same");
    EXPECT_EQ(same.kind, TownMatchKind::Ambiguous);
    EXPECT_EQ(same.towns.size(), listedCandidates);
    EXPECT_EQ(same.candidateCount, 30u);
    EXPECT_EQ(same.towns.front().state, "State 29");
    const std::vector<std::string> lines = townCandidateLines(same);
    EXPECT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.back(), "and 10 more");
    EXPECT_EQ(townMatchRefusal("Same", same).substr(0, 21), "\"Same\" names 30 towns");
}

TEST_F(TownMatchTest, QualifiersNameAStateACountryOrAPostalCode) {
    const struct {
        const char* query;
        std::vector<std::string> towns;  // empty: no match
    } cases[] = {
        {"Springfield, Illinois", {"Springfield, Illinois"}},
        {"springfield, il", {"Springfield, Illinois"}},
        // The very name: not West Springfield, also of Massachusetts.
        {"Springfield, MA", {"Springfield, Massachusetts"}},
        {"Springfield, Narnia", {}},
        // A state named with its designation answers without it.
        {"Portland, Maine", {"Portland, State of Maine"}},
        {"Portland, ME", {"Portland, State of Maine"}},
        {"Zurich, Zurich", {"Zurich, Canton of Zurich"}},
        {"Krakow, Lesser Poland", {"Krakow, Lesser Poland Voivodeship"}},
        {"Paris, Ile-de-France", {"Paris, \u00CEle-de-France Region"}},
        {"Paris, \u00CEle de France region", {"Paris, \u00CEle-de-France Region"}},
        {"Paris, TX", {"Paris, Texas"}},
        {"Paris, France", {"Paris, \u00CEle-de-France Region"}},
        {"Paris, fr", {"Paris, \u00CEle-de-France Region"}},
        {"Paris, United States of America", {"Paris, Texas"}},
        // A whole state's name, not part of another one's.
        {"Charleston, Virginia", {}},
        {"Charleston, West Virginia", {"Charleston, West Virginia"}},
        {"Charleston, WV", {"Charleston, West Virginia"}},
        // The District's record is named after its town.
        {"Washington, DC", {"Washington D.C., District of Columbia"}},
        {"Washington, GB", {"Washington, England"}},
        // California and Canada: both meanings hold; more qualifiers narrow it.
        {"Richmond, CA", {"Richmond, British Columbia", "Richmond, California"}},
        {"Richmond, Canada", {"Richmond, British Columbia"}},
        {"Richmond, CA, US", {"Richmond, California"}},
        {"Richmond, Virginia, Canada", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(linesOf({TownMatchKind::NoMatch, matcher().matches(c.query)}), c.towns);
    }
    EXPECT_EQ(match("Richmond, CA").kind, TownMatchKind::Ambiguous);
}

TEST_F(TownMatchTest, AccentsAreFoldedOnTheQueryAsTheGazetteerKeepsNamesWithoutThem) {
    EXPECT_EQ(linesOf(match("Z\u00FCrich")), std::vector<std::string>{"Zurich, Canton of Zurich"});
    EXPECT_EQ(linesOf(match("Krak\u00F3w, Lesser Poland")),
              std::vector<std::string>{"Krakow, Lesser Poland Voivodeship"});
    EXPECT_EQ(linesOf(match("T\u00F8nsberg")), std::vector<std::string>{"T\u00F8nsberg, Vestfold"});
    // A name of nothing the transliteration knows is no name.
    EXPECT_EQ(match("\u263A").kind, TownMatchKind::NoMatch);
    EXPECT_TRUE(match("\u263A").towns.empty());
    EXPECT_EQ(match(" , Texas").kind, TownMatchKind::NoMatch);
    // A query in ASCII is folded without the transliteration.
    latin.runs.clear();
    match("Paris, TX");
    EXPECT_TRUE(latin.runs.empty());
}

TEST_F(TownMatchTest, RefusalsSayWhatWasNotFoundOrWhatToAdd) {
    EXPECT_EQ(townMatchRefusal(" Xanadu ", match("Xanadu")),
              "no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude "
              "and longitude)");
    EXPECT_EQ(townMatchRefusal("Minneapolsi", match("Minneapolsi")),
              "no town \"Minneapolsi\" in the gazetteer (towns of 15,000 people and more; a smaller town by its "
              "latitude and longitude); did you mean \"Minneapolis, Minnesota\"?");
    EXPECT_EQ(townMatchRefusal("Springfield", match("Springfield")),
              "\"Springfield\" names 3 towns; add a state or country, such as \"Springfield, Missouri\"");
    EXPECT_EQ(townMatchRefusal("Paris", match("Paris")), "");
    EXPECT_EQ(townLine(match("Paris, TX").towns.front()), "Paris, Texas, United States of America");
    EXPECT_EQ(townLine(town("Singapore", "", "Singapore", "SG", 3547809)), "Singapore, Singapore");
}

TEST_F(TownMatchTest, ThePositionsZoneIsThatOfTheNearestTownWithin150Kilometres) {
    const std::optional<NearbyTown> minneapolis = nearbyTown(44.98, -93.27, *index);
    ASSERT_TRUE(minneapolis);
    EXPECT_EQ(minneapolis->town.zoneName, "America/Chicago");
    EXPECT_NEAR(minneapolis->kilometres, 0.5, 0.1);
    EXPECT_EQ(nearbyZoneNote(*minneapolis), "clock of America/Chicago, from Minneapolis 0 km away");

    // Due north of Tønsberg, nothing else near: 1.3 degrees are 144.6 km, 1.4 are 155.7 km.
    const std::optional<NearbyTown> north = nearbyTown(59.26754 + 1.3, 10.40762, *index);
    ASSERT_TRUE(north);
    EXPECT_EQ(north->town.name, "T\u00F8nsberg");
    EXPECT_NEAR(north->kilometres, 144.55, 0.01);
    EXPECT_EQ(nearbyZoneNote(*north), "clock of Europe/Oslo, from T\u00F8nsberg 145 km away");
    EXPECT_FALSE(nearbyTown(59.26754 + 1.4, 10.40762, *index));
    EXPECT_FALSE(nearbyTown(0, 0, TownIndex::held(TownIndex::build(FixedGazetteer{}, latin))));
}

}  // namespace
