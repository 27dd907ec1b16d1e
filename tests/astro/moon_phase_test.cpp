#include "astro/fixed/moon_phase.h"

#include <string>

#include <gtest/gtest.h>

#include "session/session.h"
#include "tests/astro/day_driver.h"

namespace {

struct MarkDay {
    int month, day;
    float elongation;  // whole degrees
    char mark;         // F full moon, N new moon, > peak day, . blank
};

// Runs consecutive days from `year`-`month`-1 through `lastMonth` and checks
// the listed days, in order.
void expectMarks(SessionState s, int year, int month, int lastMonth, const std::vector<MarkDay>& days) {
    startRunAt(s, year, month, 1);
    std::size_t next = 0;
    while (static_cast<int>(s.loop.currentMonth) <= lastMonth && next < days.size()) {
        computeDay(s);
        const MarkDay& want = days[next];
        if (static_cast<int>(s.loop.currentMonth) == want.month && static_cast<int>(s.loop.dayOfMonth) == want.day) {
            SCOPED_TRACE(testing::Message() << year << '-' << want.month << '-' << want.day);
            EXPECT_EQ(elongationDegrees(year, want.month, want.day), want.elongation);
            EXPECT_EQ(s.day.dayMark, std::string(1, want.mark == '.' ? ' ' : want.mark));
            ++next;
        }
        moveToNextDay(s);
    }
    EXPECT_EQ(next, days.size());
}

}  // namespace

TEST(MoonPhaseTest, JuneAndJuly1993) {
    expectMarks(presetPlace(), 1993, 6, 7,
                {{6, 1, 140, '>'}, {6, 2, 152, '>'}, {6, 3, 164, '>'}, {6, 4, 176, 'F'},  {6, 5, 188, '>'},
                 {6, 6, 200, '>'}, {6, 7, 213, '.'}, {6, 16, 322, '.'}, {6, 17, 335, '>'}, {6, 18, 347, '>'},
                 {6, 19, 359, 'N'}, {6, 20, 11, '>'}, {6, 21, 23, '>'}, {6, 22, 36, '.'},
                 {7, 1, 145, '>'}, {7, 2, 157, '>'}, {7, 3, 170, '>'}, {7, 4, 182, 'F'}, {7, 5, 194, '>'},
                 {7, 6, 206, '>'}, {7, 7, 218, '.'}, {7, 17, 340, '>'}, {7, 18, 353, '>'}, {7, 19, 5, 'N'},
                 {7, 20, 17, '>'}, {7, 21, 29, '>'}, {7, 22, 41, '.'}, {7, 29, 127, '.'}, {7, 30, 139, '>'},
                 {7, 31, 151, '>'}});
}

TEST(MoonPhaseTest, JanuaryAndFebruary1994) {
    // The run crosses into February as a weekly table does: 1 February is
    // the first of February (E = 246), not the 32nd of January.
    expectMarks(presetPlace(), 1994, 1, 2,
                {{1, 10, 338, '>'}, {1, 11, 350, '>'}, {1, 12, 2, 'N'},   {1, 13, 15, '>'},  {1, 14, 27, '>'},
                 {1, 15, 39, '.'},  {1, 23, 137, '.'}, {1, 24, 149, '>'}, {1, 25, 161, '>'}, {1, 26, 173, '>'},
                 {1, 27, 185, 'F'}, {1, 28, 198, '>'}, {1, 29, 210, '>'}, {1, 30, 222, '.'}, {2, 1, 246, '.'},
                 {2, 7, 319, '.'},  {2, 8, 332, '>'},  {2, 9, 344, '>'},  {2, 10, 356, 'N'}, {2, 11, 8, '>'},
                 {2, 12, 20, '>'},  {2, 13, 33, '.'},  {2, 21, 130, '.'}, {2, 22, 142, '>'}, {2, 25, 179, 'F'},
                 {2, 26, 191, '>'}, {2, 27, 203, '>'}, {2, 28, 215, '.'}});
}

TEST(MoonPhaseTest, TheDayAfterAFullMoonIsAPeakDayWhateverItsElongation) {
    // 28 and 29 November 1993 both lie in the full-moon range.
    expectMarks(presetPlace(), 1993, 11, 11, {{11, 28, 174, 'F'}, {11, 29, 186, '>'}});
}

TEST(MoonPhaseTest, AChangeDayKeepsItsMarkOverAFullMoon) {
    // 27 October 1996 is both the end of daylight saving and a full moon.
    SessionState s = presetPlace();
    s.location.dstObserved = 1;
    expectMarks(s, 1996, 10, 10, {{10, 27, 185, '*'}, {10, 28, 197, '>'}});
}

TEST(MoonPhaseTest, MarksUseTheDeviceSymbols) {
    SessionState s;
    s.options.fullMoonSymbol = 1;
    s.options.newMoonSymbol = 2;
    s.options.peakDaySymbol = 16;
    s.loop.currentYear = 1993;
    s.loop.currentMonth = 7;
    s.loop.dayOfMonth = 4;
    computeDayMark(s);
    EXPECT_EQ(s.day.dayMark, "\x01");
    s.loop.dayOfMonth = 5;
    computeDayMark(s);
    EXPECT_EQ(s.day.dayMark, "\x10");
}
