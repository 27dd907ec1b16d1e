// A day's times written with the date and offset built once are the very
// characters appendIsoLocalTime writes: across days of every kind of offset,
// times before the day and after it, and times at an offset other than the
// day's (an own place's change day).
#include <gtest/gtest.h>

#include <string>

#include "report/day_time_text.h"
#include "report/export_fields.h"

namespace {

DayRecord dayOf(int year, int month, int day, int offsetMinutes) {
    DayRecord r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.utcOffsetMinutes = offsetMinutes;
    return r;
}

TEST(DayTimeTextTest, WritesWhatAppendIsoLocalTimeWrites) {
    const DayRecord days[] = {
        dayOf(2026, 12, 22, -360),  // behind Greenwich
        dayOf(1990, 1, 1, 0),       // on it
        dayOf(2027, 3, 28, 60),     // a change day in Europe
        dayOf(2024, 2, 29, 330),    // a leap day, half an hour
        dayOf(1999, 12, 31, 840),   // the century's turn, fourteen hours ahead
        dayOf(2100, 3, 1, -570),    // behind by a half hour
        dayOf(1900, 2, 28, 45),
    };
    const int offsets[] = {-720, -570, -360, -300, -1, 0, 1, 60, 330, 345, 525, 840};
    for (const DayRecord& day : days) {
        const DayTimeText text(day);
        std::string expected;
        appendIsoDate(expected, day);
        EXPECT_EQ(text.date(), expected);
        for (int minutes = -1500; minutes <= 3000; ++minutes) {
            for (const ClockMinute time : {ClockMinute{minutes, day.utcOffsetMinutes}, ClockMinute{minutes, 60},
                                           ClockMinute{minutes, offsets[(minutes + 1500) % std::size(offsets)]}}) {
                const std::string want = isoLocalTime(day, time);
                std::string got = "x";
                text.append(got, time);
                ASSERT_EQ(got, "x" + want) << minutes << " at " << time.utcOffsetMinutes;
                char put[isoLocalTimeChars + 1];
                put[isoLocalTimeChars] = '!';
                const char* end = text.put(put, time);
                ASSERT_EQ(std::string(static_cast<const char*>(put), end), want);
                ASSERT_EQ(put[isoLocalTimeChars], '!');  // never past its room
            }
        }
    }
}

}  // namespace
