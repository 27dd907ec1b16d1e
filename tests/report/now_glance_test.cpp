// The moment among three fixture days: the day of the place's clock that
// holds it, the period on now or the next, the next major period across
// midnight, the next principal phase, and the block of text and JSON.
#include "report/now_glance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/period_around.h"

namespace {

using namespace std::chrono;

// 16 to 18 June 2027, five hours behind Greenwich, each day's periods 50
// minutes later than the day before's; a full moon on the 18th at 19:44.
std::vector<DayRecord> threeDays() {
    std::vector<DayRecord> days;
    for (int k = 0; k < 3; ++k) {
        DayRecord r;
        r.year = 2027;
        r.month = 6;
        r.day = 16 + k;
        r.weekday = 4 + k;
        r.utcOffsetMinutes = -300;
        r.sunrise = 5 * 60 + 26;
        r.sunset = 21 * 60 + 3;
        const int shift = 50 * k;
        r.periods.add(periodAround(4 * 60 + shift, false, r.utcOffsetMinutes));
        r.periods.add(periodAround(10 * 60 + shift, true, r.utcOffsetMinutes));
        r.periods.add(periodAround(16 * 60 + 20 + shift, false, r.utcOffsetMinutes));
        if (k != 0) r.periods.add(periodAround(22 * 60 + 30 + shift, true, r.utcOffsetMinutes));
        r.glance.moon = MoonOfDay{150 + 12.0 * k, 0.93 + 0.03 * k, 380000, std::nullopt};
        if (k == 2) r.glance.moon->phase = PhaseMoment{sky::PrincipalPhase::FullMoon, ClockMinute{19 * 60 + 44, -300}};
        r.rating = 1 + k;
        days.push_back(r);
    }
    return days;
}

// An instant of the place's clock on a June day, five hours behind Greenwich.
sys_seconds localTime(int day, int hour, int minute, int second = 0) {
    return sys_days{2027y / June / day} + hours{hour + 5} + minutes{minute} + seconds{second};
}

const ExportPlace place{"Duluth, Minnesota", "", "", 46.78, -92.1, "", -360, true, "standard horizon"};

TEST(NowGlanceTest, ThePeriodOnNowOrTheNextAndTheNextMajor) {
    const std::vector<DayRecord> days = threeDays();
    // 16 June 16:00: the minor period 15:50 to 16:50 is on, ends in 50
    // minutes; the 16th has no major in the evening, the next is the 17th's
    // at 10:50.
    const NowGlance during = nowGlanceOf(days, localTime(16, 16, 0));
    ASSERT_EQ(during.today, &days[0]);
    ASSERT_TRUE(during.period && during.periodOn);
    EXPECT_EQ(during.period->period.slot, PeriodSlot::MinorPm);
    EXPECT_EQ(during.period->day, &days[0]);
    ASSERT_TRUE(during.nextMajor);
    EXPECT_EQ(during.nextMajor->day, &days[1]);
    EXPECT_EQ(during.nextMajor->period.slot, PeriodSlot::MajorAm);
    // The next principal phase is the full moon two days on.
    ASSERT_TRUE(during.nextPhase);
    EXPECT_EQ(during.nextPhase->day, &days[2]);

    // 17 June 23:59:30, within the 17th's major period 22:20 to 0:20, which
    // ends on the 18th; a part of a minute counts whole.
    const NowGlance late = nowGlanceOf(days, localTime(17, 23, 59, 30));
    EXPECT_EQ(late.today, &days[1]);
    ASSERT_TRUE(late.periodOn);
    EXPECT_EQ(late.period->period.slot, PeriodSlot::MajorPm);
    EXPECT_EQ(late.nextMajor->day, &days[2]);

    // Between periods: the next to start.
    const NowGlance between = nowGlanceOf(days, localTime(18, 7, 0));
    EXPECT_FALSE(between.periodOn);
    EXPECT_EQ(between.period->period.slot, PeriodSlot::MajorAm);
    EXPECT_EQ(between.period->day, &days[2]);
    // After the full moon nothing of the days is to come.
    const NowGlance after = nowGlanceOf(days, localTime(18, 20, 0));
    EXPECT_FALSE(after.nextPhase);
    // Outside the days there is no today.
    EXPECT_EQ(nowGlanceOf(days, localTime(20, 12, 0)).today, nullptr);
}

TEST(NowGlanceTest, WrittenAsABlockOfTextAndAsJson) {
    const std::vector<DayRecord> days = threeDays();
    const NowGlance glance = nowGlanceOf(days, localTime(17, 15, 42));
    std::ostringstream text;
    writeNowText(text, place, glance);
    EXPECT_EQ(text.str(),
              "Duluth, Minnesota, Thu 2027-06-17 3:42 p.m.\n"
              "Next: minor period 4:40-5:40 p.m., starts in 58 minutes\n"
              "Next major period: 10:20 p.m.-12:20 a.m., starts in 6 h 38 min\n"
              "Today \u2605\u2605\u2606\u2606 (2 of 4): sunrise 5:26 a.m., sunset 9:03 p.m.\n"
              "Moon: waxing gibbous, 96% lit; full moon Fri 2027-06-18 7:44 p.m.\n");

    std::ostringstream json;
    writeNowJson(json, place, glance);
    const nlohmann::json document = nlohmann::json::parse(json.str());
    EXPECT_EQ(document["now"], "2027-06-17T15:42-05:00");
    EXPECT_EQ(document["period"]["kind"], "minor");
    EXPECT_EQ(document["period"]["on"], false);
    EXPECT_EQ(document["period"]["starts_in_minutes"], 58);
    EXPECT_EQ(document["next_major"]["start"], "2027-06-17T22:20-05:00");
    EXPECT_EQ(document["next_major"]["starts_in_minutes"], 398);
    EXPECT_EQ(document["today"]["rating"], 2);
    EXPECT_EQ(document["today"]["sunset"], "2027-06-17T21:03-05:00");
    EXPECT_EQ(document["moon"]["phase"], "waxing gibbous");
    EXPECT_EQ(document["moon"]["next_phase"]["phase"], "full moon");
    EXPECT_EQ(document["moon"]["next_phase"]["time"], "2027-06-18T19:44-05:00");
    EXPECT_EQ(document["place"]["name"], "Duluth, Minnesota");

    // During a period: the minutes until it ends.
    std::ostringstream on;
    writeNowText(on, place, nowGlanceOf(days, localTime(17, 10, 59)));
    EXPECT_NE(on.str().find("Now: major period 9:50-11:50 a.m., ends in 51 minutes\n"), std::string::npos) << on.str();
}

}  // namespace
