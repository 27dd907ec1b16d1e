// The day records hold the minutes the tables print, for every day the
// program can compute, and the series gives the day loop's own results.
#include <array>
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "astro/fixed/day_step.h"
#include "report/data_exports.h"
#include "report/day_series.h"
#include "tests/astro/day_driver.h"

namespace {

// A minute of the day as the tables write it: " 5:18", with "a"/"p" when asked.
std::string clockText(int minutes, bool suffix) {
    const int hour = minutes / 60 % 24;
    char text[16];
    std::snprintf(text, sizeof text, "%2d:%02d", hour % 12 == 0 ? 12 : hour % 12, minutes % 60);
    return std::string(text) + (suffix ? (hour < 12 ? "a" : "p") : "");
}

// Whether one of the days around a table's day lists a period of the kind
// within half an hour of the table's period text (a transit near midnight is
// listed on the date its centre falls on with the offset of the day it falls
// on, which may move it by minutes across the midnight; the table's own
// stand-in for a period outside the day is half a lunar day from its twin).
// `days` are the day before (shifted -1440), the day and the day after (+1440).
bool listsNear(const std::array<const DayRecord*, 3>& days, bool major, const std::string& table) {
    for (int k = 0; k < 3; ++k) {
        if (days[static_cast<std::size_t>(k)] == nullptr) continue;
        for (const PeriodEvent& period : days[static_cast<std::size_t>(k)]->periods) {
            if (period.major != major) continue;
            const int minutes = period.centre.minutes + (k - 1) * 1440;
            for (int d = -30; d <= 30; ++d)
                if (clockText(((minutes + d) % 1440 + 1440) % 1440, false) == table) return true;
        }
    }
    return false;
}

std::string moonText(const std::optional<int>& minutes, const std::string& table) {
    if (minutes) return clockText(*minutes, true);
    return table == "......" ? "......" : "------";
}

struct Place {
    const char* name;
    float longitude, latitude, timeZone, dstObserved;
};

// The preset place; a zone centre with daylight saving; Alaska's own place,
// where the sun and the moon stay up or down for days.
constexpr Place places[] = {
    {"preset", 86.11f, 39.42f, 5, 0},
    {"zone 6 with daylight saving", 88, 38, 6, 1},
    {"Alaska", 149.5f, 61.13f, 9, 1},
};

}  // namespace

TEST(DaySeriesTest, EveryDayOfTheRangeHoldsTheTablesMinutes) {
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        SessionState s = presetPlace();
        s.location.longitude = place.longitude;
        s.location.latitude = place.latitude;
        s.location.timeZone = place.timeZone;
        s.location.dstObserved = place.dstObserved;
        s.options.withMoonset = true;
        s.options.withPeriodList = true;
        startRunAt(s, 1900, 3, 1);
        int failures = 0;
        std::optional<DayRecord> before, previous;
        std::string previousDay;
        std::array<std::string, 4> previousTexts;  // minor a.m., major a.m., minor p.m., major p.m.
        while (s.loop.currentYear < 2100 && failures < 5) {
            computeDay(s);
            const DayRecord r = recordOfComputedDay(s);
            const std::string day = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
            const auto expect = [&](const std::string& got, const std::string& table, const char* what) {
                if (got == table) return;
                ADD_FAILURE() << day << " " << what << ": record " << got << ", table " << table;
                ++failures;
            };
            expect(r.sunrise ? clockText(*r.sunrise, false) : "-----", s.day.sunriseText, "sunrise");
            expect(r.sunset ? clockText(*r.sunset, false) : "-----", s.day.sunsetText, "sunset");
            expect(moonText(r.moonrise, s.day.moonriseText), s.day.moonriseText, "moonrise");
            expect(moonText(r.moonUpperTransit, s.day.moonUpText), s.day.moonUpText, "moon up");
            expect(moonText(r.moonLowerTransit, s.day.moonDownText), s.day.moonDownText, "moon down");
            // Each period the table shows at its own time (not the "12:00" of
            // none) is listed on its day or beside it, and each listed period
            // lasts its hours.
            if (previous) {
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::string& text = previousTexts[k];
                    const bool major = k % 2 == 1;
                    if (text == "12:00" || listsNear({before ? &*before : nullptr, &*previous, &r}, major, text)) continue;
                    ADD_FAILURE() << previousDay << ": table " << (major ? "major " : "minor ") << text << " not listed";
                    ++failures;
                }
            }
            before = previous;
            previous = r;
            previousDay = day;
            previousTexts = {s.day.minorAmText, s.day.majorAmText, s.day.minorPmText, s.day.majorPmText};
            for (const PeriodEvent& period : r.periods) {
                const int half = period.end.minutes - period.centre.minutes;
                if (period.centre.minutes - period.start.minutes != half || half != (period.major ? 60 : 30) ||
                    period.centre.minutes < 0 || period.centre.minutes >= 1440) {
                    ADD_FAILURE() << day << ": a period of " << period.start.minutes << ".." << period.end.minutes;
                    ++failures;
                }
            }
            EXPECT_EQ(r.dstChangeDay, s.day.dayMark == "*") << day;
            EXPECT_EQ(r.utcOffsetMinutes, static_cast<int>(-(s.location.timeZone - s.day.dstInEffect) * 60)) << day;
            if (r.moonset && (*r.moonset < 0 || *r.moonset >= 1440)) ADD_FAILURE() << day << ": moonset " << *r.moonset;
            moveToNextDay(s);
        }
    }
}

TEST(DaySeriesTest, TheSeriesIsTheDayLoopsOwnRunOfDays) {
    // Across a month end, a year end and the spring change of 2027.
    SessionState driven = presetPlace();
    driven.location.longitude = 88;
    driven.location.latitude = 38;
    driven.location.timeZone = 6;
    driven.location.dstObserved = 1;
    driven.options.withMoonset = true;  // as the series asks for them
    driven.options.withPeriodList = true;
    SessionState series = driven;
    const std::vector<DayRecord> records = computeDayRecords(series, 2026, 12, 20, 120);
    ASSERT_EQ(records.size(), 120u);
    clearCarriedDayResults(driven);
    startRunAt(driven, 2026, 12, 20);
    for (const DayRecord& r : records) {
        computeDay(driven);
        const DayRecord want = recordOfComputedDay(driven);
        ASSERT_EQ(std::tie(r.year, r.month, r.day, r.weekday), std::tie(want.year, want.month, want.day, want.weekday));
        EXPECT_EQ(r.sunrise, want.sunrise);
        EXPECT_EQ(r.moonrise, want.moonrise);
        EXPECT_EQ(r.moonset, want.moonset);
        EXPECT_EQ(r.mark, want.mark);
        EXPECT_EQ(r.dstInEffect, want.dstInEffect);
        ASSERT_EQ(r.periods.size(), want.periods.size());
        for (int k = 0; k < r.periods.size(); ++k) EXPECT_EQ(r.periods[k].centre, want.periods[k].centre);
        moveToNextDay(driven);
    }
    EXPECT_EQ(records.front().weekday, 1);  // 20 December 2026 is a Sunday
    EXPECT_EQ(records.back().month, 4);
    EXPECT_EQ(records.back().day, 18);
}

TEST(DaySeriesTest, PhasesAndTheLitFractionFollowTheMarks) {
    SessionState s = presetPlace();
    // July 1993: full moon on the 4th, new moon on the 19th.
    const std::vector<DayRecord> records = computeDayRecords(s, 1993, 7, 1, 31);
    EXPECT_EQ(records[3].mark, DayMarkKind::FullMoon);
    EXPECT_EQ(records[3].phaseName, "Full Moon");
    EXPECT_GT(records[3].phaseFraction, 0.99);
    EXPECT_EQ(records[4].mark, DayMarkKind::PeakDay);  // the day after a full moon
    EXPECT_EQ(records[18].mark, DayMarkKind::NewMoon);
    EXPECT_EQ(records[18].phaseName, "New Moon");
    EXPECT_LT(records[18].phaseFraction, 0.01);
    EXPECT_EQ(records[10].phaseName, "Last Quarter");
    EXPECT_NEAR(records[10].phaseFraction, 0.5, 0.1);
    EXPECT_EQ(records[21].phaseName, "Waxing Crescent");
}

TEST(DaySeriesTest, TheCalendarParsesWithLibicalOneEventPerPeriodAndPhase) {
    SessionState s = presetPlace();
    const std::vector<DayRecord> records = computeDayRecords(s, 1993, 7, 1, 31);
    std::ostringstream out;
    ExportPlace preset;
    preset.name = "Indianapolis  Indiana";
    preset.latitude = 39.7;
    preset.longitude = -86.1833;
    writeICalendar(out, preset, records);
    icalcomponent* calendar = icalparser_parse_string(out.str().c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    int periods = 0, phases = 0;
    for (const DayRecord& r : records) {
        periods += r.periods.size();
        phases += r.glance.moon->phase.has_value();
    }
    EXPECT_EQ(phases, 4);  // full moon, last quarter, new moon, first quarter
    std::set<std::string> uids;
    int periodEvents = 0, phaseEvents = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        uids.insert(icalcomponent_get_uid(e));
        EXPECT_EQ(icalcomponent_count_errors(e), 0);
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const icaltimetype end = icalcomponent_get_dtend(e);
        if (icaltime_is_date(start)) {
            ++phaseEvents;
            EXPECT_EQ(icaltime_as_timet(end) - icaltime_as_timet(start), 86400);
            continue;
        }
        ++periodEvents;
        EXPECT_TRUE(icaltime_is_utc(start));
        const int minutes = static_cast<int>((icaltime_as_timet(end) - icaltime_as_timet(start)) / 60);
        EXPECT_EQ(minutes, std::string(icalcomponent_get_summary(e)).rfind("Major period", 0) == 0 ? 120 : 60);
    }
    EXPECT_EQ(periodEvents, periods);
    EXPECT_EQ(phaseEvents, phases);
    EXPECT_EQ(uids.size(), static_cast<std::size_t>(periods + phases));
    icalcomponent_free(calendar);
}
