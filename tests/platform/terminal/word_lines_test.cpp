#include "platform/terminal/word_lines.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string_view>;

constexpr std::string_view request =
    "Please enlarge this terminal to at least 80 columns and 25 rows; the program goes on when it fits.";

TEST(WordLinesTest, BreaksBetweenWordsAtEveryWidthTheRequestMeets) {
    for (int width = 20; width <= 100; ++width) {
        SCOPED_TRACE(width);
        const Lines lines = breakIntoLines(request, width);
        std::string joined;
        for (const std::string_view line : lines) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width));
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined.append(joined.empty() ? "" : " ").append(line);
        }
        // Every break was at a blank: the words come back whole and in order.
        EXPECT_EQ(joined, request);
    }
}

TEST(WordLinesTest, CutsOnlyAWordLongerThanALine) {
    const struct {
        std::string_view text;
        int width;
        Lines lines;
    } cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 8, {"one two", "three"}},
        {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
        {"  blanks   around  ", 7, {"blanks", "around"}},
        {"", 10, {}},
        {"ab", 0, {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(breakIntoLines(c.text, c.width), c.lines);
    }
}

}  // namespace
