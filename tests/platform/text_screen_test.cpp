#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/number_text.h"

TEST(TextScreenTest, WritingPastColumn80ContinuesOnTheNextRow) {
    TextScreen screen;
    screen.moveTo(3, 78);
    screen.write("abcde");
    EXPECT_EQ(screen.rowText(3).substr(77), "abc");
    EXPECT_EQ(screen.rowText(4).substr(0, 2), "de");
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST(TextScreenTest, FillingColumn80LeavesTheCursorPendingWithoutScrolling) {
    TextScreen screen;
    screen.moveTo(25, 2);
    screen.write(std::string(79, 'x'));
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(screen.rowText(25).substr(1), std::string(79, 'x'));  // nothing scrolled
    screen.write("y");                                               // the next character scrolls
    EXPECT_EQ(screen.rowText(24).substr(1), std::string(79, 'x'));
    EXPECT_EQ(screen.rowText(25)[0], 'y');
}

TEST(TextScreenTest, EndingALineOnTheLastRowScrollsTheWindow) {
    TextScreen screen;
    screen.moveTo(1, 1);
    screen.write("top");
    screen.moveTo(25, 1);
    screen.writeLine("bottom");
    EXPECT_EQ(screen.rowText(24).substr(0, 6), "bottom");
    EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ");
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, ClearUsesTheCurrentColoursAndHomesTheCursor) {
    TextScreen screen;
    screen.setColours(1, 2);
    screen.moveTo(10, 10);
    screen.clear();
    EXPECT_EQ(screen.at(25, 80), (Cell{' ', 1, 2}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, MovingForwardFillsBlanksOrTakesTheNextRow) {
    TextScreen screen;
    screen.moveTo(5, 1);
    screen.write("abcdefghij");
    screen.moveTo(5, 3);
    screen.moveForwardTo(6);  // fills columns 3 to 5 with blanks
    EXPECT_EQ(screen.rowText(5).substr(0, 10), "ab   fghij");
    EXPECT_EQ(screen.cursorColumn(), 6);
    screen.moveForwardTo(6);  // already there: nothing happens
    EXPECT_EQ(screen.cursorRow(), 5);
    screen.moveForwardTo(2);  // past it: next row
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(TextScreenTest, EachCellKeepsTheColoursItWasWrittenIn) {
    TextScreen screen;
    screen.setColours(1, 2);
    screen.write("a");
    screen.setColours(14, 4);
    screen.write("b");
    EXPECT_EQ(screen.at(1, 1), (Cell{'a', 1, 2}));
    EXPECT_EQ(screen.at(1, 2), (Cell{'b', 14, 4}));
}

TEST(Cp437Test, GlyphsOfTheCodesTheProgramDraws) {
    struct Case {
        int code;
        char32_t glyph;
    };
    const Case cases[] = {{0, U' '},      {1, U'\u263A'},   {2, U'\u263B'},   {16, U'\u25BA'},
                          {65, U'A'},     {127, U'\u2302'}, {179, U'\u2502'}, {205, U'\u2550'},
                          {220, U'\u2584'}, {221, U'\u258C'}, {222, U'\u2590'}, {223, U'\u2580'},
                          {128, U'\u00C7'}, {255, U'\u00A0'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph);
    }
}

TEST(Cp437Test, EveryCodeHasItsOwnGlyph) {
    for (int code = 1; code < 256; ++code) {
        const auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code == 32 ? 32 : code);
    }
}

TEST(NumberTextTest, WritesNumbersAsTheScreenShowsThem) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {1987, " 1987"},          {0.5, " .5"},          {86.11f, " 86.11"},     {39.42f, " 39.42"},
        {-86.11f, "-86.11"},      {0, " 0"},             {46, " 46"},            {-0.25, "-.25"},
        {86.18333f, " 86.18333"}, {123456789, " 1.234568E+08"}, {1.0 / 3.0, " .3333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(c.x), c.text);
    }
}
