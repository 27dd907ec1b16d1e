#include "astro/daylight_saving.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "session/session.h"
#include "tests/astro/day_driver.h"

namespace {

struct DstDay {
    int month, day;
    float dstInEffect;
    bool changeDay;  // "*" mark and dstChangeMark set on this day
};

// Runs consecutive days from the start date with a fresh or given record and
// checks the listed days, in order. dstChangeMark is reset after every day,
// as a table does after its note.
void expectDst(SessionState s, int year, int month, int day, const std::vector<DstDay>& days) {
    startRunAt(s, year, month, day);
    std::size_t next = 0;
    for (int i = 0; i < 400 && next < days.size(); ++i) {
        computeDay(s);
        const DstDay& want = days[next];
        if (static_cast<int>(s.loop.currentMonth) == want.month && static_cast<int>(s.loop.dayOfMonth) == want.day) {
            SCOPED_TRACE(testing::Message() << year << '-' << want.month << '-' << want.day);
            EXPECT_EQ(s.day.dstInEffect, want.dstInEffect);
            EXPECT_EQ(s.day.dstChangeMark, want.changeDay ? 1 : 0);
            EXPECT_EQ(s.day.dayMark == "*", want.changeDay);
            ++next;
        }
        s.day.dstChangeMark = 0;
        moveToNextDay(s);
    }
    EXPECT_EQ(next, days.size());
}

SessionState observingPlace() {
    SessionState s = presetPlace();
    s.location.dstObserved = 1;
    return s;
}

}  // namespace

TEST(DaylightSavingTest, ChangeDaysUpTo2006) {
    // 1993: first Sunday of April on the 4th, last Sunday of October on the 31st.
    expectDst(observingPlace(), 1993, 4, 1,
              {{4, 1, 0, false}, {4, 3, 0, false}, {4, 4, 1, true}, {4, 5, 1, false}, {4, 30, 1, false}});
    expectDst(observingPlace(), 1993, 10, 1,
              {{10, 1, 1, false}, {10, 30, 1, false}, {10, 31, 0, true}, {11, 1, 0, false}});
    // 1996: the first Sunday of April is the 7th, the last possible one.
    expectDst(observingPlace(), 1996, 4, 1, {{4, 6, 0, false}, {4, 7, 1, true}, {4, 8, 1, false}});
    // 2006: the last year of the old change days.
    expectDst(observingPlace(), 2006, 3, 11, {{3, 12, 0, false}, {4, 1, 0, false}, {4, 2, 1, true}});
    expectDst(observingPlace(), 2006, 10, 28, {{10, 28, 1, false}, {10, 29, 0, true}, {11, 5, 0, false}});
}

TEST(DaylightSavingTest, ChangeDaysFrom2007) {
    // Second Sunday of March and first Sunday of November.
    expectDst(observingPlace(), 2007, 3, 10, {{3, 10, 0, false}, {3, 11, 1, true}, {3, 12, 1, false}});
    expectDst(observingPlace(), 2007, 10, 28, {{10, 28, 1, false}, {11, 3, 1, false}, {11, 4, 0, true}});
    expectDst(observingPlace(), 2026, 3, 1,
              {{3, 1, 0, false}, {3, 7, 0, false}, {3, 8, 1, true}, {3, 9, 1, false}, {4, 1, 1, false}});
    expectDst(observingPlace(), 2026, 10, 25,
              {{10, 25, 1, false}, {10, 31, 1, false}, {11, 1, 0, true}, {11, 2, 0, false}});
}

TEST(DaylightSavingTest, TheFirstDayOfARunDependsOnItsDateAlone) {
    // A fresh start late in October and early in April, and a run after an
    // earlier run that left the other setting.
    expectDst(observingPlace(), 1993, 10, 26, {{10, 26, 1, false}, {10, 30, 1, false}, {10, 31, 0, true}});
    expectDst(observingPlace(), 1993, 4, 5, {{4, 5, 1, false}});
    SessionState afterSummer = observingPlace();
    afterSummer.day.dstInEffect = 1;
    expectDst(afterSummer, 1993, 4, 1, {{4, 1, 0, false}, {4, 4, 1, true}});
}

TEST(DaylightSavingTest, PlacesThatDoNotObserveIt) {
    SessionState s = presetPlace();
    s.day.dstInEffect = 1;
    startRunAt(s, 1993, 1, 1);
    for (int i = 0; i < 365; ++i) {
        computeDay(s);
        ASSERT_EQ(s.day.dstInEffect, 0) << "day " << i;
        ASSERT_NE(s.day.dayMark, "*") << "day " << i;
        ASSERT_EQ(s.day.dstChangeMark, 0) << "day " << i;
        moveToNextDay(s);
    }
}

TEST(DaylightSavingTest, AChangeDayMarkIsClearedAlsoWhereItIsNotObserved) {
    // An earlier run at an observing place ended on a change day.
    SessionState s = presetPlace();
    s.day.result.mark = DayMarkKind::ChangeDay;
    s.day.dayMark = "*";
    s.loop.currentYear = 1993;
    s.loop.currentMonth = 11;
    s.loop.dayOfMonth = 1;
    s.loop.weekday = 2;
    applyDaylightSavingRule(s);
    EXPECT_EQ(s.day.dayMark, " ");
    EXPECT_EQ(s.day.result.mark, DayMarkKind::None);
    EXPECT_EQ(s.day.dstInEffect, 0);
}

TEST(DaylightSavingTest, WhichPlacesObserveIt) {
    struct Case {
        const char* code;
        int year;
        bool observes;
    };
    const Case cases[] = {
        {"HI", 1993, false}, {"HI", 2026, false}, {"AZ", 2026, false}, {"az", 1993, false},
        {"IN", 2005, false}, {"IN", 2006, true},  {"in", 2026, true},  {"In", 1993, false},
        {"AK", 1993, true},  {"OH", 2026, true},  {"NY", 1993, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << ' ' << c.year);
        EXPECT_EQ(observesDaylightSaving(c.code, c.year), c.observes);
    }
}
