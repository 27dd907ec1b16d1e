// A text property's line is the very line libical writes of it: the day
// descriptions' words, and generated texts around every length where a
// fold falls, with blanks, colons and semicolons to fold after, stars and
// accents of UTF-8 to fold before, and runs that allow neither; texts with
// a character libical writes in a way of its own are left to libical.
#include <libical/ical.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/ical_text_line.h"

namespace {

std::string libicalLine(const std::string& text) {
    icalproperty* property = icalproperty_new_description(text.c_str());
    char* line = icalproperty_as_ical_string_r(property);
    std::string copy(line);
    std::free(line);
    icalproperty_free(property);
    return copy;
}

void expectLibicalsLine(const std::string& text) {
    const std::optional<std::string> line = icalTextLine("DESCRIPTION", text);
    ASSERT_TRUE(line.has_value()) << text;
    ASSERT_EQ(*line, libicalLine(text)) << text;
}

TEST(IcalTextLineTest, TheDescriptionsOfTheDays) {
    expectLibicalsLine("");
    expectLibicalsLine(
        "Day rating \u2605\u2605\u2606\u2606 (2 of 4)\nMoon: full moon at 11:44 p.m., 100% lit\n"
        "Sunrise 7:48 a.m., sunset 4:33 p.m.\nMoonrise 4:12 p.m., moonset 8:01 a.m.");
    expectLibicalsLine("Mond: zunehmender Halbmond, 48 % beleuchtet\nSonnenaufgang 07:48; kein Sonnenuntergang\n"
                       "Tides in ft above Mean Lower Low Water at Duluth, Minnesota: low 5:42 a.m. -1.7");
}

TEST(IcalTextLineTest, EveryLengthAroundTheFolds) {
    const std::vector<std::string> pieces = {"x", " ", ":", ";", ",", "\n", "\u2605", "\u00e9", "\U0001F315", "ab"};
    for (const std::string& piece : pieces) {
        for (const std::string& filler : {std::string("x"), std::string("\u2606"), std::string("y ")}) {
            for (std::size_t length = 0; length < 170; ++length) {
                std::string text;
                while (text.size() < length) text += filler;
                text.insert(text.size() / 2, piece);
                expectLibicalsLine(text);
                expectLibicalsLine(text + piece);
                expectLibicalsLine(piece + text);
            }
        }
    }
}

TEST(IcalTextLineTest, GeneratedTexts) {
    const std::vector<std::string> alphabet = {"a", "b", "7", ".", " ", "  ", ":", ";", ",", "\n", "%", "(", ")",
                                               "\u2605", "\u2606", "\u00f8", "\u20ac", "\U0001F315", "-", "'"};
    std::mt19937 random(5545);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 400);
    for (int k = 0; k < 3000; ++k) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        expectLibicalsLine(text);
    }
}

TEST(IcalTextLineTest, TextsLeftToLibical) {
    for (const char* text : {"back\\slash", "a \"quote\"", "tab\there", "return\r\n", "bell\a", "delete\x7f"})
        EXPECT_FALSE(icalTextLine("DESCRIPTION", text).has_value()) << text;
}

}  // namespace
