// The days the tables of own places got wrong, through the day step: each
// event on the local date it happens, in the clock the zone had then. The
// times are PyEphem's (reference_sky.py, at the zone's clock) truncated to
// the minute.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "astro/fixed/day_step.h"
#include "report/day_series.h"
#include "report/export_fields.h"
#include "tests/places/own_place_at_date.h"

namespace {

// A day as the exports and the tables show it.
struct ShownDay {
    DayRecord record;
    std::string sunriseText, sunsetText, moonriseText, moonDownText, majorAmText;
};

std::vector<ShownDay> daysFrom(const PlaceCase& place, const DateCase& first, int count) {
    SessionState s = ownPlaceOn(place, first);
    s.options.withMoonset = true;
    std::vector<ShownDay> days;
    walkDays(s, first.year, first.month, first.day, count, {}, [&](const DayResult& result) {
        days.push_back({dayRecordOf(result), s.day.sunriseText, s.day.sunsetText, s.day.moonriseText,
                        s.day.moonDownText, s.day.majorAmText});
    });
    return days;
}

// The exports' text of a record's event ("sunrise", "moonset" ...), empty
// for an event the day has not.
std::string shown(const DayRecord& record, std::string_view key) {
    for (const RecordTime& event : eventTimes(record)) {
        if (event.key != key) continue;
        std::string text;
        if (event.time) appendIsoLocalTime(text, record, *event.time);
        return text;
    }
    return "?";
}

const PlaceCase berlin{"Berlin", "Europe/Berlin", 52.52, 13.40};
const PlaceCase newYork{"New York", "America/New_York", 40.71, -74.01};
const PlaceCase losAngeles{"Los Angeles", "America/Los_Angeles", 34.05, -118.24};
const PlaceCase kiritimati{"Kiritimati", "Pacific/Kiritimati", 1.87, -157.40};
const PlaceCase longyearbyen{"Longyearbyen", "Arctic/Longyearbyen", 78.22, 15.65};
const PlaceCase tromso{"Tromso", "Europe/Oslo", 69.65, 18.96};
const PlaceCase fairbanks{"Fairbanks", "America/Anchorage", 64.84, -147.72};

// The clock goes forward at 01:00 UTC: the moonrise at 00:26:40 UTC is
// 01:26 of the winter clock, the sunrise at 04:51:01 UTC 06:51 of the summer
// clock.
TEST(OwnPlaceDayTest, ABerlinChangeDayShowsEachTimeInItsOwnClock) {
    const std::vector<ShownDay> days = daysFrom(berlin, {2027, 3, 28}, 1);
    const DayRecord& r = days[0].record;
    EXPECT_EQ(shown(r, "moonrise"), "2027-03-28T01:26+01:00");
    EXPECT_EQ(shown(r, "sunrise"), "2027-03-28T06:51+02:00");
    EXPECT_EQ(days[0].moonriseText, " 1:26a");
    EXPECT_EQ(days[0].sunriseText, " 6:51");
    EXPECT_TRUE(r.dstChangeDay);
}

// A moonset at 04:51:16 UTC of 7 November 2027 is 00:51 of daylight time,
// before the clock goes back: it belongs to the 7th, and the 6th has none.
// In Los Angeles the moonset at 07:55:36 UTC of 14 March is 23:55 of the
// 13th, and the change day has none.
TEST(OwnPlaceDayTest, EventsAroundAChangeOfTheClockKeepTheirDates) {
    const std::vector<ShownDay> york = daysFrom(newYork, {2027, 11, 6}, 2);
    EXPECT_EQ(shown(york[0].record, "moonset"), "");
    EXPECT_EQ(shown(york[1].record, "moonset"), "2027-11-07T00:51-04:00");
    EXPECT_EQ(shown(york[1].record, "sunrise"), "2027-11-07T06:33-05:00");
    const std::vector<ShownDay> angeles = daysFrom(losAngeles, {2027, 3, 13}, 2);
    EXPECT_EQ(shown(angeles[0].record, "moonset"), "2027-03-13T23:55-08:00");
    EXPECT_EQ(shown(angeles[1].record, "moonset"), "");
    EXPECT_EQ(shown(angeles[1].record, "sunrise"), "2027-03-14T07:04-07:00");
}

// Fourteen hours ahead at 157 degrees west: 30 October 2027 has its upper
// transit at 22:24:59 UTC of the 29th and no lower transit; the early
// lower transit of the 31st is its own.
TEST(OwnPlaceDayTest, AClockAcrossTheDateLineKeepsItsEarlyEventsOnTheirOwnDay) {
    const std::vector<ShownDay> days = daysFrom(kiritimati, {2027, 10, 30}, 2);
    EXPECT_EQ(shown(days[0].record, "moon_upper_transit"), "2027-10-30T12:24+14:00");
    EXPECT_EQ(shown(days[0].record, "moon_lower_transit"), "");
    EXPECT_EQ(days[0].moonDownText, "------");
    EXPECT_EQ(shown(days[0].record, "moonrise"), "2027-10-30T06:15+14:00");
    EXPECT_EQ(shown(days[1].record, "moon_lower_transit"), "2027-10-31T00:51+14:00");
}

// The first sunrise after the polar night comes on 16 February 2027 at
// Longyearbyen (10:20:48 UTC), the 15th has neither; at Tromso the polar
// night ends on 15 January 2027 (sunrise 10:34:38, sunset 11:13:01 UTC).
// Midsummer and midwinter at Tromso: polar day and night, with dashes.
TEST(OwnPlaceDayTest, PolarEdgesHaveTheirEventsExactlyOnTheDaysTheSunCrosses) {
    const std::vector<ShownDay> svalbard = daysFrom(longyearbyen, {2027, 2, 15}, 2);
    EXPECT_EQ(svalbard[0].sunriseText, "-----");
    EXPECT_EQ(svalbard[0].sunsetText, "-----");
    EXPECT_EQ(svalbard[0].record.ownPlaceTimes->sun, SunDayState::PolarNight);
    EXPECT_EQ(svalbard[0].record.ownPlaceTimes->moon, MoonDayState::UpAllDay);
    EXPECT_EQ(svalbard[0].moonriseText, "......");
    EXPECT_EQ(shown(svalbard[1].record, "sunrise"), "2027-02-16T11:20+01:00");
    EXPECT_EQ(shown(svalbard[1].record, "sunset"), "2027-02-16T13:04+01:00");

    const std::vector<ShownDay> winter = daysFrom(tromso, {2027, 1, 14}, 3);
    EXPECT_EQ(winter[0].record.ownPlaceTimes->sun, SunDayState::PolarNight);
    EXPECT_EQ(winter[0].sunriseText, "-----");
    EXPECT_EQ(shown(winter[1].record, "sunrise"), "2027-01-15T11:34+01:00");
    EXPECT_EQ(shown(winter[1].record, "sunset"), "2027-01-15T12:13+01:00");
    EXPECT_EQ(winter[2].record.ownPlaceTimes->sun, SunDayState::Normal);

    const std::vector<ShownDay> midsummer = daysFrom(tromso, {2027, 6, 21}, 1);
    EXPECT_EQ(midsummer[0].record.ownPlaceTimes->sun, SunDayState::PolarDay);
    EXPECT_EQ(midsummer[0].record.ownPlaceTimes->moon, MoonDayState::DownAllDay);
    EXPECT_EQ(midsummer[0].sunriseText, "-----");
    EXPECT_EQ(midsummer[0].moonriseText, "......");
    const std::vector<ShownDay> midwinter = daysFrom(tromso, {2027, 12, 21}, 1);
    EXPECT_EQ(midwinter[0].record.ownPlaceTimes->sun, SunDayState::PolarNight);
    EXPECT_EQ(midwinter[0].sunsetText, "-----");
}

// 30 June 2027 at Fairbanks has two moonrises (08:18:00 UTC, 00:18 of the
// clock, and 07:37:15 UTC of 1 July, 23:37): the table shows the first, the
// data both.
TEST(OwnPlaceDayTest, ADayWithTwoMoonrisesShowsTheFirstAndKeepsBoth) {
    const std::vector<ShownDay> days = daysFrom(fairbanks, {2027, 6, 30}, 1);
    EXPECT_EQ(days[0].moonriseText, "12:18a");
    EXPECT_EQ(shown(days[0].record, "moonrise"), "2027-06-30T00:18-08:00");
    const std::vector<RecordTime> later = laterEvents(days[0].record);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].key, "moonrise");
    std::string text;
    appendIsoLocalTime(text, days[0].record, *later[0].time);
    EXPECT_EQ(text, "2027-06-30T23:37-08:00");
}

// Apia skipped 30 December 2011 (from the end of the 29th the clock showed
// the 31st): the date has no time, so no event and no polar state; the days
// around it keep their own events.
TEST(OwnPlaceDayTest, ADateTheClockSkippedHasNoEvents) {
    const std::vector<ShownDay> days = daysFrom({"Apia", "Pacific/Apia", -13.83, -171.76}, {2011, 12, 29}, 3);
    const OwnPlaceTimes& skipped = *days[1].record.ownPlaceTimes;
    EXPECT_TRUE(skipped.sunrises.empty() && skipped.sunsets.empty() && skipped.moonrises.empty());
    EXPECT_EQ(skipped.sun, SunDayState::Normal);
    EXPECT_EQ(skipped.moon, MoonDayState::Crosses);
    EXPECT_EQ(days[1].sunriseText, "-----");
    EXPECT_EQ(days[1].moonriseText, "------");
    EXPECT_EQ(days[1].majorAmText, "-----");
    EXPECT_NE(days[0].sunriseText, "-----");
    EXPECT_NE(days[2].sunriseText, "-----");
}

// A major period is centred at a transit less the day's solar-lunar offset,
// in the A.M. or P.M. slot its clock time names.
TEST(OwnPlaceDayTest, MajorPeriodsFollowTheTransits) {
    SessionState s = ownPlaceOn(berlin, {2027, 3, 27});
    walkDays(s, 2027, 3, 27, 5, {}, [&](const DayResult& result) {
        const OwnPlaceTimes& own = *result.ownPlaceTimes;
        SCOPED_TRACE(result.day);
        const double offsetMinutes = s.loop.solunarOffsetHours * 60;
        for (const ClockMinutes* transits : {&own.upperTransits, &own.lowerTransits})
            for (const ClockMinute& t : *transits) {
                const double centre = t.minutes - offsetMinutes;
                if (centre < 0 || t.utcOffsetMinutes != result.utcOffsetMinutes) continue;
                const PeriodSlot slot = centre < 720 ? PeriodSlot::MajorAm : PeriodSlot::MajorPm;
                const std::optional<int>& shownCentre = result.periodCentres[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(shownCentre.has_value());
                EXPECT_NEAR(*shownCentre, centre, 1.0);
            }
    });
}

}  // namespace
