// The best days of a fixture month: ranked by rating, ties by how near a
// major period comes to sunrise or sunset, then by date; each with the period
// that meets the sun best; written as text, CSV and JSON.
#include "report/best_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/period_around.h"

namespace {

constexpr int sunrise = 5 * 60 + 26;
constexpr int sunset = 21 * 60 + 3;

// June 2027 (the 1st a Tuesday) at a place five hours behind Greenwich:
// sunrise 5:26, sunset 21:03; on most days a quarter moon far from perigee
// with its periods away from the sun (no stars), except the days set below.
struct FixtureDay {
    int day;
    double litFraction;
    double distanceKm;
    int majorAm, majorPm, minorAm, minorPm;  // centres
};

DayRecord recordOf(const FixtureDay& f) {
    DayRecord r;
    r.year = 2027;
    r.month = 6;
    r.day = f.day;
    r.weekday = (f.day + 1) % 7 + 1;  // the 1st a Tuesday (3)
    r.utcOffsetMinutes = -300;
    r.sunrise = sunrise;
    r.sunset = sunset;
    r.periods.add(periodAround(f.majorAm, true, r.utcOffsetMinutes));
    r.periods.add(periodAround(f.majorPm, true, r.utcOffsetMinutes));
    r.periods.add(periodAround(f.minorAm, false, r.utcOffsetMinutes));
    r.periods.add(periodAround(f.minorPm, false, r.utcOffsetMinutes));
    r.glance.moon = MoonOfDay{90, f.litFraction, f.distanceKm, std::nullopt};
    return r;
}

std::vector<DayRecord> fixtureMonth() {
    const FixtureDay special[] = {
        // Full moon near perigee, a major period from 5:55 (its centre 89
        // minutes from sunrise): four stars.
        {19, 0.999, 360000, 6 * 60 + 55, 19 * 60 + 20, 12 * 60 + 40, 0 * 60 + 40},
        // Four stars from a minor period at sunrise; its nearest major 127
        // minutes from sunset.
        {5, 0.002, 358000, 10 * 60 + 52, 23 * 60 + 10, 5 * 60 + 10, 16 * 60 + 30},
        // Three stars on three days: two alike, near full moon and perigee with
        // a minor period at sunset (their nearest major 120 minutes from
        // sunset), one near full moon and perigee with a major 40 minutes from
        // sunrise.
        {3, 0.9, 359000, 9 * 60, 19 * 60 + 3, 1 * 60, 21 * 60},
        {4, 0.9, 359000, 9 * 60, 19 * 60 + 3, 1 * 60, 21 * 60},
        {10, 0.85, 361000, 6 * 60 + 6, 18 * 60, 12 * 60, 23 * 60 + 30},
    };
    std::vector<DayRecord> month;
    for (int day = 1; day <= 30; ++day) {
        FixtureDay f{day, 0.5, 395000, 9 * 60, 15 * 60, 12 * 60, 2 * 60};
        for (const FixtureDay& s : special)
            if (s.day == day) f = s;
        month.push_back(recordOf(f));
    }
    return month;
}

std::vector<BestDay> rankedOf(const std::vector<DayRecord>& days, int top) {
    BestDaysRanking ranking(top);
    for (const DayRecord& day : days) ranking.add(day);
    return ranking.ranked();
}

std::vector<int> daysOf(const std::vector<BestDay>& best) {
    std::vector<int> days;
    days.reserve(best.size());
    for (const BestDay& b : best) days.push_back(b.record.day);
    return days;
}

TEST(BestDaysTest, RankedByRatingThenTheMajorPeriodsAtTheSunThenTheDate) {
    const std::vector<BestDay> best = rankedOf(fixtureMonth(), 7);
    EXPECT_EQ(daysOf(best), (std::vector<int>{19, 5, 10, 3, 4, 1, 2}));
    EXPECT_EQ(best[0].rating.stars, 4);
    EXPECT_EQ(best[2].rating.stars, 3);
    EXPECT_EQ(best[5].rating.stars, 0);
    // Three days asked for, three given.
    EXPECT_EQ(daysOf(rankedOf(fixtureMonth(), 3)), (std::vector<int>{19, 5, 10}));
}

// Fed many days, the ranking keeps only the best and gives the order a full
// sort of all of them gives.
TEST(BestDaysTest, AYearOfDaysKeepsTheOrderOfAFullSort) {
    std::vector<DayRecord> days;
    for (int k = 0; k < 365; ++k) {
        DayRecord r = recordOf({1 + k % 28, (k * 37 % 100) / 100.0, 355000.0 + (k * 53 % 50) * 1000,
                                (k * 97) % 1440, (k * 97 + 745) % 1440, (k * 97 + 372) % 1440, (k * 97 + 1117) % 1440});
        r.month = 1 + k / 28 % 12;
        r.year = 2027 + k / 336;
        days.push_back(r);
    }
    std::vector<BestDay> all;
    all.reserve(days.size());
    for (const DayRecord& r : days) all.push_back(BestDay{r, *rateDay(r), bestPeriodOf(r)});
    std::stable_sort(all.begin(), all.end(), ranksBefore);
    all.resize(5);
    EXPECT_EQ(daysOf(rankedOf(days, 5)), daysOf(all));
}

TEST(BestDaysTest, TheBestPeriodMeetsTheSunMajorFirst) {
    const std::vector<DayRecord> month = fixtureMonth();
    // A major period at sunrise.
    const std::optional<DayHighlight> full = bestPeriodOf(month[18]);
    ASSERT_TRUE(full && full->sun);
    EXPECT_EQ(full->period.slot, PeriodSlot::MajorAm);
    EXPECT_TRUE(full->sun->sunrise);
    // A minor period at sunrise, no major at the sun.
    const std::optional<DayHighlight> minor = bestPeriodOf(month[4]);
    EXPECT_EQ(minor->period.slot, PeriodSlot::MinorAm);
    // Nothing at the sun: the major period nearest to it (the one at 9:00,
    // 214 minutes from sunrise, against 15:00, 363 from sunset).
    const std::optional<DayHighlight> plain = bestPeriodOf(month[0]);
    EXPECT_EQ(plain->period.slot, PeriodSlot::MajorAm);
    EXPECT_EQ(plain->sun->minutes, sunrise);
}

TEST(BestDaysTest, WrittenAsTextCsvAndJson) {
    const std::vector<DayRecord> month = fixtureMonth();
    const std::vector<BestDay> best = rankedOf(month, 2);
    const ExportPlace place{"Duluth  Minnesota", "", "", 46.78, -92.1, "America/Chicago", 0, false, "standard horizon"};
    std::ostringstream text;
    writeBestDaysText(text, place, best, month.front(), month.back());
    EXPECT_EQ(text.str(),
              "Duluth, Minnesota: the 2 best days from Tue 2027-06-01 to Wed 2027-06-30\n"
              "Sat 2027-06-19 \u2605\u2605\u2605\u2605 major 5:55-7:55 a.m. (sunrise 5:26)\n"
              "Sat 2027-06-05 \u2605\u2605\u2605\u2605 minor 4:40-5:40 a.m. (sunrise 5:26)\n");

    std::ostringstream csv;
    writeBestDaysCsv(csv, best);
    EXPECT_EQ(csv.str(),
              "rank,date,weekday,rating,period,period_start,period_end,sun_event,sun_time\r\n"
              "1,2027-06-19,Sat,4,major,2027-06-19T05:55-05:00,2027-06-19T07:55-05:00,sunrise,2027-06-19T05:26-05:00\r\n"
              "2,2027-06-05,Sat,4,minor,2027-06-05T04:40-05:00,2027-06-05T05:40-05:00,sunrise,2027-06-05T05:26-05:00\r\n");

    std::ostringstream json;
    writeBestDaysJson(json, place, best);
    const nlohmann::json document = nlohmann::json::parse(json.str());
    EXPECT_EQ(document["place"]["time_zone"], "America/Chicago");
    ASSERT_EQ(document["best_days"].size(), 2u);
    EXPECT_EQ(document["best_days"][0]["rank"], 1);
    EXPECT_EQ(document["best_days"][0]["rating"], 4);
    EXPECT_EQ(document["best_days"][0]["period"]["kind"], "major");
    EXPECT_EQ(document["best_days"][0]["sun"]["event"], "sunrise");
    EXPECT_EQ(document["best_days"][1]["period"]["start"], "2027-06-05T04:40-05:00");
}

}  // namespace
