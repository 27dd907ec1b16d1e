#include "report/day_rating.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// The phase points' lit fractions: within these of new (0) or full moon (1).
constexpr double strongPhaseMargin = 0.03;
constexpr double phaseMargin = 0.18;
// Near perigee: closer than this at local noon, km.
constexpr double perigeeDistanceKm = 367000;
constexpr int mostStars = 4;

int phasePointsOf(double litFraction) {
    const double fromNewOrFull = std::min(litFraction, 1 - litFraction);
    if (fromNewOrFull <= strongPhaseMargin) return 2;
    if (fromNewOrFull <= phaseMargin) return 1;
    return 0;
}

bool isMajor(std::size_t slot) {
    return slot == static_cast<std::size_t>(PeriodSlot::MajorAm) || slot == static_cast<std::size_t>(PeriodSlot::MajorPm);
}

}  // namespace

bool meetsSunHour(const PeriodSpan& period, int sunMinutes) {
    return period.startMinutes < sunMinutes + sunHourHalfMinutes && period.endMinutes > sunMinutes - sunHourHalfMinutes;
}

std::optional<DayRating> rateDay(const DayRecord& record) {
    if (!record.glance.moon) return std::nullopt;
    DayRating rating;
    rating.phasePoints = phasePointsOf(record.glance.moon->litFraction);
    rating.nearPerigee = record.glance.moon->distanceKm < perigeeDistanceKm;
    for (std::size_t slot = 0; slot < record.periods.size(); ++slot) {
        const std::optional<PeriodSpan>& period = record.periods[slot];
        if (!period) continue;
        for (const std::optional<int>& sun : {record.sunrise, record.sunset}) {
            if (!sun) continue;
            const bool meets = meetsSunHour(*period, *sun);
            if (!isMajor(slot)) {
                rating.minorMeetsSun = rating.minorMeetsSun || meets;
                continue;
            }
            rating.majorMeetsSun = rating.majorMeetsSun || meets;
            const int gap = std::abs(period->centreMinutes - *sun);
            if (!rating.majorSunGapMinutes || gap < *rating.majorSunGapMinutes) rating.majorSunGapMinutes = gap;
        }
    }
    const int points = rating.phasePoints + (rating.majorMeetsSun ? 1 : 0) + (rating.minorMeetsSun ? 1 : 0) +
                       (rating.nearPerigee ? 1 : 0);
    rating.stars = std::min(points, mostStars);
    return rating;
}
