#include "report/day_rating.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// The phase points' lit fractions at local noon: at most the first or at
// least the second of a pair.
constexpr double mostNewMoon = 0.03, leastFullMoon = 0.97;  // 2 points
constexpr double nearNewMoon = 0.18, nearFullMoon = 0.82;  // 1 point
// Near perigee: closer than this at local noon, km.
constexpr double perigeeDistanceKm = 367000;
constexpr int mostStars = 4;

int phasePointsOf(double litFraction) {
    if (litFraction <= mostNewMoon || litFraction >= leastFullMoon) return 2;
    if (litFraction <= nearNewMoon || litFraction >= nearFullMoon) return 1;
    return 0;
}

}  // namespace

bool meetsSunHour(const PeriodEvent& period, int sunMinutes) {
    return period.start.minutes < sunMinutes + sunHourHalfMinutes &&
           period.end.minutes > sunMinutes - sunHourHalfMinutes;
}

std::optional<DayRating> rateDay(const DayRecord& record) {
    if (!record.glance.moon) return std::nullopt;
    DayRating rating;
    rating.phasePoints = phasePointsOf(record.glance.moon->litFraction);
    rating.nearPerigee = record.glance.moon->distanceKm < perigeeDistanceKm;
    for (const PeriodEvent& period : record.periods) {
        for (const std::optional<int>& sun : {record.sunrise, record.sunset}) {
            if (!sun) continue;
            const bool meets = meetsSunHour(period, *sun);
            if (!period.major) {
                rating.minorMeetsSun = rating.minorMeetsSun || meets;
                continue;
            }
            rating.majorMeetsSun = rating.majorMeetsSun || meets;
            const int gap = std::abs(period.centre.minutes - *sun);
            if (!rating.majorSunGapMinutes || gap < *rating.majorSunGapMinutes) rating.majorSunGapMinutes = gap;
        }
    }
    const int points = rating.phasePoints + (rating.majorMeetsSun ? 1 : 0) + (rating.minorMeetsSun ? 1 : 0) +
                       (rating.nearPerigee ? 1 : 0);
    rating.stars = std::min(points, mostStars);
    return rating;
}
