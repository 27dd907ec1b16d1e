// The day's rating from days whose points are known by hand, the edges of
// each point, and the tables' marked days among the days around new and full
// moon.
#include "report/day_rating.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "report/day_series.h"
#include "tests/astro/day_driver.h"
#include "tests/support/period_around.h"

namespace {

constexpr int sunrise = 6 * 60;
constexpr int sunset = 18 * 60;
constexpr double farAway = 395000;  // km: no perigee
constexpr double perigee = 360000;

struct RatedDay {
    const char* what;
    double litFraction;
    double distanceKm;
    std::optional<int> majorAm, majorPm, minorAm, minorPm;  // the periods' centres
    int stars;
    int phasePoints;
    bool majorMeetsSun, minorMeetsSun, nearPerigee;
};

DayRecord recordOf(const RatedDay& c, std::optional<int> rise = sunrise, std::optional<int> set = sunset) {
    DayRecord r;
    r.sunrise = rise;
    r.sunset = set;
    const auto put = [&](const std::optional<int>& centre, bool major) {
        if (centre) r.periods.add(periodAround(*centre, major));
    };
    put(c.majorAm, true);
    put(c.majorPm, true);
    put(c.minorAm, false);
    put(c.minorPm, false);
    r.glance.moon = MoonOfDay{180, c.litFraction, c.distanceKm, std::nullopt};
    return r;
}

// Sunrise at 6:00 and sunset at 18:00; the hour around each is 5:30 to 6:30
// and 17:30 to 18:30.
const RatedDay ratedDays[] = {
    // Full moon (2) and a major period at sunrise (1).
    {"full moon, major at sunrise", 0.995, farAway, sunrise, 12 * 60, 9 * 60, 21 * 60, 3, 2, true, false, false},
    // The same near perigee (1 more).
    {"full moon, major at sunrise, perigee", 0.995, perigee, sunrise, 12 * 60, 9 * 60, 21 * 60, 4, 2, true, false, true},
    // A quarter moon with nothing near sunrise or sunset.
    {"quarter moon, nothing at the sun", 0.5, farAway, 0, 12 * 60, 9 * 60, 21 * 60, 0, 0, false, false, false},
    // New moon (2), a minor period at sunset (1): the usual best day.
    {"new moon, minor at sunset", 0.004, farAway, 0, 12 * 60, 9 * 60, sunset + 20, 3, 2, false, true, false},
    // Everything: 2 + 1 + 1 + 1 points, kept at 4.
    {"everything", 1.0, perigee, sunrise, 12 * 60, 9 * 60, sunset, 4, 2, true, true, true},
    // Three days from full moon (1) with a major period at sunset (1).
    {"near full moon, major at sunset", 0.85, farAway, 0, sunset - 45, 9 * 60, 21 * 60, 2, 1, true, false, false},
    // The edges of the sun's hour: a major period ending at 5:30 or starting at
    // 18:30 touches it without overlapping; one a minute more does.
    {"major ends as the hour begins", 0.5, farAway, sunrise - 90, 12 * 60, std::nullopt, std::nullopt, 0, 0, false,
     false, false},
    {"major ends a minute into the hour", 0.5, farAway, sunrise - 89, 12 * 60, std::nullopt, std::nullopt, 1, 0, true,
     false, false},
    {"minor starts as the hour ends", 0.5, farAway, std::nullopt, std::nullopt, std::nullopt, sunset + 60, 0, 0, false,
     false, false},
    {"minor starts a minute before it ends", 0.5, farAway, std::nullopt, std::nullopt, std::nullopt, sunset + 59, 1, 0,
     false, true, false},
    // The edges of the phase points and of perigee.
    {"lit 0.03", 0.03, farAway, 0, 12 * 60, 9 * 60, 21 * 60, 2, 2, false, false, false},
    {"lit 0.031", 0.031, farAway, 0, 12 * 60, 9 * 60, 21 * 60, 1, 1, false, false, false},
    {"lit 0.82", 0.82, farAway, 0, 12 * 60, 9 * 60, 21 * 60, 1, 1, false, false, false},
    {"lit 0.819", 0.819, farAway, 0, 12 * 60, 9 * 60, 21 * 60, 0, 0, false, false, false},
    {"366,999 km", 0.5, 366999, 0, 12 * 60, 9 * 60, 21 * 60, 1, 0, false, false, true},
    {"367,000 km", 0.5, 367000, 0, 12 * 60, 9 * 60, 21 * 60, 0, 0, false, false, false},
};

TEST(DayRatingTest, DaysRatedAsTheFormulaGivesByHand) {
    for (const RatedDay& c : ratedDays) {
        SCOPED_TRACE(c.what);
        const std::optional<DayRating> rating = rateDay(recordOf(c));
        ASSERT_TRUE(rating);
        EXPECT_EQ(rating->stars, c.stars);
        EXPECT_EQ(rating->phasePoints, c.phasePoints);
        EXPECT_EQ(rating->majorMeetsSun, c.majorMeetsSun);
        EXPECT_EQ(rating->minorMeetsSun, c.minorMeetsSun);
        EXPECT_EQ(rating->nearPerigee, c.nearPerigee);
    }
}

TEST(DayRatingTest, TheNearestMajorPeriodToTheSunAndDaysWithoutSunOrMoon) {
    // The major periods at 0:00 and 16:30: the second is 90 minutes from sunset.
    RatedDay c = ratedDays[2];
    c.majorPm = 16 * 60 + 30;
    EXPECT_EQ(rateDay(recordOf(c))->majorSunGapMinutes, 90);
    // A day of polar night has no sun to meet: the moon's points alone.
    c = ratedDays[4];
    const std::optional<DayRating> polar = rateDay(recordOf(c, std::nullopt, std::nullopt));
    EXPECT_EQ(polar->stars, 3);
    EXPECT_FALSE(polar->majorSunGapMinutes);
    // Without the glance's moon a day has no rating.
    DayRecord plain = recordOf(c);
    plain.glance.moon.reset();
    EXPECT_FALSE(rateDay(plain));
}

// Every day the tables mark as full moon or new moon has the most phase
// points, and every peak day some: the tables' peak days are among the days
// the rating counts as around new and full moon.
TEST(DayRatingTest, TheTablesMarkedDaysHavePhasePoints) {
    SessionState s = presetPlace();
    const std::vector<DayRecord> records = computeDayRecords(s, 2020, 1, 1, 3653);
    int marked = 0;
    for (const DayRecord& r : records) {
        const std::optional<DayRating> rating = rateDay(r);
        ASSERT_TRUE(rating);
        ASSERT_EQ(r.rating, rating->stars);
        const std::string day = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
        if (r.mark == DayMarkKind::FullMoon || r.mark == DayMarkKind::NewMoon) {
            EXPECT_EQ(rating->phasePoints, 2) << day;
            ++marked;
        }
        if (r.mark == DayMarkKind::PeakDay) {
            EXPECT_GE(rating->phasePoints, 1) << day;
            ++marked;
        }
    }
    EXPECT_GT(marked, 1000);
}

}  // namespace
