// The CSV, JSON and iCalendar writers from day-record literals: every field in
// its place, missing events empty or null, quoting where a field needs it, and
// identifiers that stay the same for the same place.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/data_exports.h"

namespace {

// 22 December 2026, a Tuesday six hours behind Greenwich: sunrise 7:48,
// moonrise missing, a major period across midnight and a minor one at noon.
DayRecord winterDay() {
    DayRecord r;
    r.year = 2026;
    r.month = 12;
    r.day = 22;
    r.weekday = 3;
    r.utcOffsetMinutes = -360;
    r.sunrise = 7 * 60 + 48;
    r.sunset = 16 * 60 + 33;
    r.moonset = 0;
    r.moonUpperTransit = 23 * 60 + 59;
    r.periods[static_cast<std::size_t>(PeriodSlot::MajorAm)] = PeriodSpan{30, -30, 90};
    r.periods[static_cast<std::size_t>(PeriodSlot::MinorPm)] = PeriodSpan{720, 690, 750};
    r.mark = DayMarkKind::FullMoon;
    r.illuminatedFraction = 0.99949;
    r.phaseName = "Full Moon";
    return r;
}

const ExportPlace minneapolis{"Minneapolis", "Minneapolis|44.98|-93.27|America/Chicago", "Position 44.98N 93.27W",
                              "Accurate within 1 minute"};

std::string csvOf(const std::vector<DayRecord>& records) {
    std::ostringstream out;
    writeCsv(out, records);
    return out.str();
}

TEST(DataExportsTest, CsvHasOneLineADayInTheHeadersOrder) {
    const std::string csv = csvOf({winterDay()});
    EXPECT_EQ(csv,
              "date,weekday,sunrise,sunset,moonrise,moonset,moon_upper_transit,moon_lower_transit,"
              "minor_am_start,minor_am_end,major_am_start,major_am_end,minor_pm_start,minor_pm_end,"
              "major_pm_start,major_pm_end,mark,illuminated_fraction,phase,dst_in_effect\r\n"
              "2026-12-22,Tue,2026-12-22T07:48-06:00,2026-12-22T16:33-06:00,,2026-12-22T00:00-06:00,"
              "2026-12-22T23:59-06:00,,,,2026-12-21T23:30-06:00,2026-12-22T01:30-06:00,"
              "2026-12-22T11:30-06:00,2026-12-22T12:30-06:00,,,full moon,0.999,Full Moon,no\r\n");
}

TEST(DataExportsTest, CsvQuotesAFieldOnlyWhereItNeedsIt) {
    DayRecord r = winterDay();
    const struct {
        const char* phase;
        const char* field;
    } cases[] = {
        {"Full Moon", ",Full Moon,"},
        {"Full, bright", ",\"Full, bright\","},
        {"the \"big\" one", ",\"the \"\"big\"\" one\","},
        {"two\nlines", ",\"two\nlines\","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        r.phaseName = c.phase;
        EXPECT_NE(csvOf({r}).find(c.field), std::string::npos) << csvOf({r});
    }
}

TEST(DataExportsTest, JsonHoldsThePlaceAndTheDaysWithNulls) {
    DayRecord second = winterDay();
    second.day = 23;
    second.weekday = 4;
    second.mark = DayMarkKind::None;
    second.dstChangeDay = true;
    std::ostringstream out;
    writeJson(out, minneapolis, {winterDay(), second});
    const std::string text = out.str();
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["place"]["name"], "Minneapolis");
    ASSERT_EQ(document["days"].size(), 2u);
    const nlohmann::json& day = document["days"][0];
    EXPECT_EQ(day["date"], "2026-12-22");
    EXPECT_EQ(day["sunrise"], "2026-12-22T07:48-06:00");
    EXPECT_TRUE(day["moonrise"].is_null());
    EXPECT_TRUE(day["periods"]["minor_am"].is_null());
    EXPECT_EQ(day["periods"]["major_am"]["start"], "2026-12-21T23:30-06:00");
    EXPECT_EQ(day["mark"], "full moon");
    EXPECT_EQ(day["illuminated_fraction"], 0.999);
    EXPECT_EQ(day["dst_in_effect"], false);
    EXPECT_EQ(document["days"][1]["mark"], "daylight-saving change");
    // Written day by day, the text is the library's own indented document.
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");

    std::ostringstream none;
    writeJson(none, minneapolis, {});
    EXPECT_TRUE(nlohmann::json::parse(none.str())["days"].empty());
}

// The UIDs of a calendar, after checking that libical reads it.
std::vector<std::string> uidsOf(const std::string& text) {
    std::vector<std::string> uids;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    if (calendar == nullptr) return uids;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        EXPECT_EQ(icalcomponent_count_errors(e), 0);
        uids.emplace_back(icalcomponent_get_uid(e));
    }
    icalcomponent_free(calendar);
    return uids;
}

std::string calendarOf(const ExportPlace& place, const std::vector<DayRecord>& records) {
    std::ostringstream out;
    writeICalendar(out, place, records);
    return out.str();
}

TEST(DataExportsTest, CalendarEventsInUtcWithUidsOfThePlaceAndTheDay) {
    const std::string text = calendarOf(minneapolis, {winterDay()});
    const std::vector<std::string> uids = uidsOf(text);
    ASSERT_EQ(uids.size(), 2u);  // the two periods the day has
    EXPECT_EQ(uids[0].substr(0, 18), "20261222-major_am-");
    EXPECT_EQ(uids[1].substr(0, 18), "20261222-minor_pm-");
    // The major period started at 23:30 local time the day before: 05:30 UTC.
    EXPECT_NE(text.find("DTSTART:20261222T053000Z"), std::string::npos);
    EXPECT_NE(text.find("DTEND:20261222T073000Z"), std::string::npos);
    EXPECT_NE(text.find("LOCATION:Minneapolis"), std::string::npos);

    // The same place gives the same identifiers; another place other ones.
    EXPECT_EQ(uidsOf(calendarOf(minneapolis, {winterDay()})), uids);
    ExportPlace elsewhere = minneapolis;
    elsewhere.identity = "Duluth|46.78|-92.1|America/Chicago";
    EXPECT_NE(uidsOf(calendarOf(elsewhere, {winterDay()})), uids);
}

// An own place's change day, 28 March 2027 in Berlin (the clock goes from
// +01:00 to +02:00 at 01:00 UTC): moonrise at 01:26 before the jump, sunrise
// at 06:51 after it, a major period of two real hours across it, and a second
// upper transit late in the evening.
DayRecord berlinChangeDay() {
    DayRecord r;
    r.year = 2027;
    r.month = 3;
    r.day = 28;
    r.weekday = 1;
    r.utcOffsetMinutes = 120;
    r.dstInEffect = true;
    r.dstChangeDay = true;
    r.sunrise = 6 * 60 + 51;
    r.moonrise = 60 + 26;
    r.moonUpperTransit = 5 * 60 + 44;
    r.periods[static_cast<std::size_t>(PeriodSlot::MajorAm)] = PeriodSpan{210, 90, 270};
    OwnPlaceTimes& own = r.ownPlaceTimes.emplace();
    own.sunrises.add({6 * 60 + 51, 120});
    own.moonrises.add({60 + 26, 60});
    own.upperTransits.add({5 * 60 + 44, 120});
    own.upperTransits.add({23 * 60 + 58, 120});
    own.periods[static_cast<std::size_t>(PeriodSlot::MajorAm)] = PeriodClock{{90, 60}, {210, 120}, {270, 120}};
    return r;
}

TEST(DataExportsTest, AnOwnPlacesTimesCarryTheOffsetsOfTheirInstants) {
    const DayRecord r = berlinChangeDay();
    const std::string csv = csvOf({r});
    EXPECT_NE(csv.find(",dst_in_effect,sun_state,moon_state,later_events\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("2027-03-28,Sun,2027-03-28T06:51+02:00,,2027-03-28T01:26+01:00,,2027-03-28T05:44+02:00,,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",2027-03-28T01:30+01:00,2027-03-28T04:30+02:00,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",yes,normal,crosses,moon_upper_transit=2027-03-28T23:58+02:00\r\n"), std::string::npos) << csv;

    ExportPlace berlin = minneapolis;
    berlin.ownPlace = true;
    std::ostringstream out;
    writeJson(out, berlin, {r});
    const nlohmann::json day = nlohmann::json::parse(out.str())["days"][0];
    EXPECT_EQ(day["moonrise"], "2027-03-28T01:26+01:00");
    EXPECT_EQ(day["sunrise"], "2027-03-28T06:51+02:00");
    EXPECT_EQ(day["periods"]["major_am"]["start"], "2027-03-28T01:30+01:00");
    EXPECT_EQ(day["periods"]["major_am"]["end"], "2027-03-28T04:30+02:00");
    EXPECT_EQ(day["sun_state"], "normal");
    EXPECT_EQ(day["moon_state"], "crosses");
    EXPECT_EQ(day["later_events"], nlohmann::json::parse(R"({"moon_upper_transit": ["2027-03-28T23:58+02:00"]})"));
    EXPECT_EQ(out.str(), nlohmann::ordered_json::parse(out.str()).dump(2) + "\n");

    // Two real hours in UTC, whatever the clock did.
    const std::string calendar = calendarOf(berlin, {r});
    EXPECT_NE(calendar.find("DTSTART:20270328T003000Z"), std::string::npos) << calendar;
    EXPECT_NE(calendar.find("DTEND:20270328T023000Z"), std::string::npos) << calendar;
}

TEST(DataExportsTest, PolarDaysAndMoonsUpAllDayAreStatesOfTheDay) {
    DayRecord r = berlinChangeDay();
    r.sunrise.reset();
    r.moonrise.reset();
    OwnPlaceTimes& own = *r.ownPlaceTimes;
    own = OwnPlaceTimes{};
    own.sun = SunDayState::PolarNight;
    own.moon = MoonDayState::UpAllDay;
    own.upperTransits.add({5 * 60 + 44, 120});
    ExportPlace place = minneapolis;
    place.ownPlace = true;
    std::ostringstream out;
    writeJson(out, place, {r});
    const nlohmann::json day = nlohmann::json::parse(out.str())["days"][0];
    EXPECT_TRUE(day["sunrise"].is_null());
    EXPECT_EQ(day["sun_state"], "polar_night");
    EXPECT_EQ(day["moon_state"], "up_all_day");
    EXPECT_TRUE(day["later_events"].empty());
    EXPECT_NE(csvOf({r}).find(",polar_night,up_all_day,\r\n"), std::string::npos) << csvOf({r});
    own.sun = SunDayState::PolarDay;
    own.moon = MoonDayState::DownAllDay;
    EXPECT_NE(csvOf({r}).find(",polar_day,down_all_day,\r\n"), std::string::npos) << csvOf({r});
}

}  // namespace
