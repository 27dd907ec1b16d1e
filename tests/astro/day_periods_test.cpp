// A day's list of periods: in the order of their centres, the table slots
// named by the first of each kind in each half of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "session/day_result.h"
#include "tests/support/period_around.h"

namespace {

struct ListCase {
    const char* what;
    std::vector<std::pair<int, bool>> added;  // centre, major, in the order added
    std::vector<std::optional<PeriodSlot>> slots;  // by centre
};

const ListCase cases[] = {
    {"an ordinary day, added in any order",
     {{700, true}, {100, false}, {1100, false}, {1300, true}},
     {PeriodSlot::MinorAm, PeriodSlot::MajorAm, PeriodSlot::MinorPm, PeriodSlot::MajorPm}},
    // London, 31 October 2027: both majors before noon when the clock goes back.
    {"two majors in one half", {{28, true}, {716, true}, {312, false}, {1060, false}},
     {PeriodSlot::MajorAm, PeriodSlot::MinorAm, std::nullopt, PeriodSlot::MinorPm}},
    {"three majors on a day of 25 hours", {{5, true}, {750, true}, {1430, true}},
     {PeriodSlot::MajorAm, PeriodSlot::MajorPm, std::nullopt}},
    {"a period at noon is an afternoon's", {{720, false}}, {PeriodSlot::MinorPm}},
};

TEST(DayPeriodsTest, OrderedByCentreWithTheSlotsOfTheFirstOfEachKindInEachHalf) {
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        DayPeriods periods;
        for (const auto& [centre, major] : c.added) periods.add(periodAround(centre, major));
        ASSERT_EQ(periods.size(), static_cast<int>(c.slots.size()));
        for (int i = 0; i < periods.size(); ++i) {
            if (i > 0) {
                EXPECT_LE(periods[i - 1].centre.minutes, periods[i].centre.minutes);
            }
            EXPECT_EQ(periods[i].slot, c.slots[static_cast<std::size_t>(i)]) << "period " << i;
        }
        const bool overflows = std::find(c.slots.begin(), c.slots.end(), std::nullopt) != c.slots.end();
        EXPECT_EQ(periods.overflows(), overflows);
    }
}

}  // namespace
