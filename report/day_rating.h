// report/day_rating.h: the day's rating, 0 to 4, a guide from the solunar
// tradition.
//
// Points, each from the day's record, added and kept at 4 at most:
// - the moon's phase, by the lit fraction of its disc at local noon: 2 when
//   it is at most 0.03 or at least 0.97 (the day of a new or full moon and
//   about a day either side), 1 when at most 0.18 or at least 0.82 (the
//   days beyond those to about four days from new or full moon);
// - 1 when a major period overlaps the hour around sunrise or sunset (from
//   half an hour before to half an hour after; periods that only touch it
//   do not count);
// - 1 when a minor period does;
// - 1 when the moon is near perigee: closer than 367,000 km at local noon.
// Every day the tables mark as a full moon or a new moon has 2 phase points
// and every peak day at least 1.
#pragma once

#include <optional>

#include "report/day_record.h"

// The half hour either side of sunrise and sunset that the periods are to
// meet, minutes.
inline constexpr int sunHourHalfMinutes = 30;

struct DayRating {
    int stars = 0;             // the rating, 0 .. 4
    int phasePoints = 0;       // 0 .. 2
    bool majorMeetsSun = false;
    bool minorMeetsSun = false;
    bool nearPerigee = false;
    // The minutes from the centre of the major period nearest to sunrise or
    // sunset to that sun event (the closer, the better the day among days of
    // one rating); none without a major period or a sunrise and sunset.
    std::optional<int> majorSunGapMinutes;
};

// The rating of a day record; none without the glance's moon.
std::optional<DayRating> rateDay(const DayRecord& record);

// Whether a period overlaps the hour around the sun event at `sunMinutes`.
bool meetsSunHour(const PeriodEvent& period, int sunMinutes);
