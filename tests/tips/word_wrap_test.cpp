#include "tips/word_wrap.h"

#include <gtest/gtest.h>

namespace {

std::string daily(const std::string& record) { return "Tip: " + record; }
std::string weekly(const std::string& record) { return " Tip: " + record; }
std::string padded(std::string s, std::size_t n = 70) {
    s.resize(n, ' ');
    return s;
}

const std::string recordA = padded("Fish slowly along weed edges early and late; rest the water at noon.");
const std::string recordB = "Use live bait near deep weed beds when the water is warm in mid summer";
const std::string recordC = padded("Fish at dawn.");

// Pieces given by their 1-based positions in the text.
std::vector<std::string> at(const std::string& text, std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> pieces;
    for (const auto& [from, to] : ranges)
        pieces.push_back(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
    return pieces;
}

}  // namespace

TEST(WordWrapTest, SampleRecordsOnTheDailyPageAndInTheWeeklyTable) {
    ASSERT_EQ(recordB.size(), 70u);
    struct Case {
        const char* name;
        std::string text;
        int width, limit;
        std::vector<std::string> pieces;
    };
    const std::string aDaily = daily(recordA), aWeekly = weekly(recordA);
    const std::string bDaily = daily(recordB), bWeekly = weekly(recordB);
    const std::string cDaily = daily(recordC), cWeekly = weekly(recordC);
    const Case cases[] = {
        {"A daily", aDaily, 43, 75, at(aDaily, {{1, 43}, {45, 75}})},
        {"A weekly", aWeekly, 70, 80, at(aWeekly, {{1, 68}, {70, 76}})},
        {"B daily", bDaily, 43, 75, at(bDaily, {{1, 43}, {45, 75}})},
        {"B weekly", bWeekly, 70, 80, at(bWeekly, {{1, 69}, {71, 76}})},
        {"C daily", cDaily, 43, 75, at(cDaily, {{1, 43}})},
        {"C weekly (empty second piece)", cWeekly, 70, 80, {cWeekly.substr(0, 70), ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapPieces(c.text, c.width, c.limit), c.pieces);
    }
}

TEST(WordWrapTest, ALastPieceStartingAtTheLimitIsKept) {
    // The second piece ends at the blank in position 74, so the final "F"
    // starts a piece of its own at position 75 = L.
    const std::string record = "Bass hold shallow; throw spinnerbaits/jigs once the water reaches 62 F";
    ASSERT_EQ(record.size(), 70u);
    const std::vector<std::string> want = {"Tip: Bass hold shallow; throw", "spinnerbaits/jigs once the water reaches 62",
                                           "F"};
    EXPECT_EQ(wrapPieces(daily(record), 43, 75), want);
}

TEST(WordWrapTest, WindowsWithoutABlankBreakAtTheirEndAndLoseNothing) {
    const std::string nul(70, '\0');
    const std::vector<std::string> want = {"Tip:", std::string(43, '\0'), std::string(27, '\0')};
    EXPECT_EQ(wrapPieces(daily(nul), 43, 75), want);  // 6..48 forced at the window's end, then 49..75

    const std::string word(71, 'x');
    const auto pieces = wrapPieces(word, 30, 80);
    std::string joined;
    for (const auto& p : pieces) {
        EXPECT_LE(p.size(), 30u);
        joined += p;
    }
    EXPECT_EQ(joined, word);
}

TEST(WordWrapTest, PlaceNamesKeepTheirFirstThirtyCharacters) {
    EXPECT_EQ(wrapPieces("Indianapolis  Indiana", 30, 30).back(), "Indianapolis  Indiana");
    EXPECT_EQ(wrapPieces("North Dakota Prairie Grass Lands Ext", 30, 30).back(), "North Dakota Prairie Grass Lan");
}

TEST(WordWrapTest, DegenerateWidthsStillEnd) {
    EXPECT_FALSE(wrapPieces("abc def", 0, 10).empty());
    EXPECT_TRUE(wrapPieces("", 43, 0).empty());
    for (const auto& p : wrapPieces("", 43, 75)) EXPECT_EQ(p, "");
}
