// A calendar's text line written without libical is the line libical writes
// of the same property: escapes, folds before 75 octets at a blank, colon or
// semicolon, else between UTF-8 characters, and a last line's length with
// its CR LF; and the texts left to libical leave the output as it was.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "report/ics_text_line.h"

namespace {

std::string libicalLine(const std::string& name, const std::string& value) {
    icalproperty* property = name == "SUMMARY" ? icalproperty_new_summary(value.c_str())
                                               : icalproperty_new_description(value.c_str());
    char* text = icalproperty_as_ical_string_r(property);
    std::string line(text);
    std::free(text);
    icalproperty_free(property);
    return line;
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

TEST(IcsTextLineTest, IsTheLineLibicalWrites) {
    const std::string star = "\u2605";
    std::vector<std::string> values = {
        "",
        "Major period " + repeated(star, 4),
        "Day rating \u2605\u2606\u2606\u2606 (1 of 4)\nMoon: waxing crescent, 22% lit\nSunrise 7:53 a.m., sunset "
        "4:30 p.m.\nMoonrise 10:26 a.m., moonset 9:51 p.m.",
        "back\\slash; semi, comma\nand a line",
        "Tides in ft above Mean Lower Low Water at Duluth: low 5:42 a.m. -1.7, high 12:34 p.m. 3.9",
        // No blank, colon or semicolon to fold after: between characters,
        // of one, two, three and four octets.
        repeated("a", 200),
        repeated("\u00e9", 100),
        repeated(star, 70),
        repeated("\U0001D11E", 50),
        repeated("a" + star, 60),
        // Escapes across the folds.
        repeated("\\", 90),
        repeated(",", 90),
        repeated("a\n", 90),
    };
    // Each length around a line's end: the last line with and without room
    // for its CR LF, a blank just inside and just outside a line.
    for (int length = 55; length < 160; ++length) {
        values.push_back(repeated("x", length));
        values.push_back(repeated("wxyz ", length / 5) + repeated("w", length % 5));
        values.push_back(repeated("x", length) + " " + star + repeated("y", 80));
    }
    for (const std::string& name : {std::string("DESCRIPTION"), std::string("SUMMARY")}) {
        for (const std::string& value : values) {
            SCOPED_TRACE(name + ": " + value);
            std::string line = "BEFORE\r\n";
            ASSERT_TRUE(appendTextPropertyLine(line, name, value));
            EXPECT_EQ(line, "BEFORE\r\n" + libicalLine(name, value));
        }
    }
}

TEST(IcsTextLineTest, LeavesQuotesAndControlCharactersToLibical) {
    for (const std::string& value :
         std::vector<std::string>{"a \"quoted\" word", "a\ttab", "a\rreturn", std::string("nul\0", 4) + "x"}) {
        std::string line = "BEFORE\r\n";
        EXPECT_FALSE(appendTextPropertyLine(line, "DESCRIPTION", value)) << value;
        EXPECT_EQ(line, "BEFORE\r\n");
    }
}

}  // namespace
