#include "report/table_header.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "platform/cp437.h"
#include "testbed/test_platform.h"

namespace {

TEST(TableHeaderTest, PlaceNameIsCentredAndTheBarKeepsColumn70) {
    struct Case {
        std::size_t length;
        std::size_t blanks;  // before the name
        std::size_t shown;   // characters of the name on the line
    };
    const Case cases[] = {
        {21, 23, 21},  // the preset place
        {20, 24, 20},
        {4, 32, 4},
        {68, 0, 68},  // the longest that fits before the bar
        {75, 0, 68},  // longer than the program supplies: cut to the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TestPlatform t;
        SessionState s;
        s.options.outputDevice = 1;
        s.loop.frameLine.assign(70, cp437::doubleHorizontal);
        s.location.placeName = std::string(c.length, 'x');
        s.loop.currentYear = 1993;
        s.loop.currentMonth = 7;
        printTableHeader(s, t.platform);
        const std::string line = t.screen.rowText(3).substr(0, 70);
        EXPECT_EQ(line, cp437::verticalBar + std::string(c.blanks, ' ') + std::string(c.shown, 'x') +
                            std::string(68 - c.blanks - c.shown, ' ') + cp437::verticalBar);
    }
}

}  // namespace
