// The CSV, JSON and iCalendar writers from day-record literals: every field in
// its place, missing events empty or null, quoting where a field needs it, the
// day's glance where the run worked it out, calendars in UTC or in the place's
// zone, and identifiers that stay the same for the same position.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <libical/ical.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "report/data_exports.h"
#include "report/export_fields.h"
#include "tests/support/period_around.h"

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
    r.periods.add(periodAround(30, true, r.utcOffsetMinutes));
    r.periods.add(periodAround(720, false, r.utcOffsetMinutes));
    r.mark = DayMarkKind::FullMoon;
    r.phaseFraction = 0.99949;
    r.phaseName = "Full Moon";
    return r;
}

// The same day with its glance: twilight, the full moon at 23:44 and the
// rating of three stars.
DayRecord winterDayAtAGlance() {
    DayRecord r = winterDay();
    r.glance.civil = TwilightTimes{ClockMinute{7 * 60 + 14, -360}, ClockMinute{17 * 60 + 7, -360},
                                   sky::TwilightState::Crosses};
    r.glance.nautical = TwilightTimes{ClockMinute{6 * 60 + 39, -360}, std::nullopt, sky::TwilightState::Crosses};
    r.glance.moon = MoonOfDay{179.5, 0.99987, 361234.4,
                              PhaseMoment{sky::PrincipalPhase::FullMoon, ClockMinute{23 * 60 + 44, -360}}};
    r.rating = 3;
    return r;
}

// A place of a fixed offset (UTC-6, the US rule), as a state is.
const ExportPlace minneapolis{"Minneapolis", "Position 44.98N 93.27W", "Accurate within 1 minute", 44.98, -93.27, "",
                              -360, true, "standard horizon"};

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
              "major_pm_start,major_pm_end,more_periods,mark,phase_fraction,phase,dst_in_effect,rating,civil_dawn,civil_dusk,"
              "nautical_dawn,nautical_dusk,phase_event,phase_event_time,moon_lit_fraction,moon_distance_km\r\n"
              "2026-12-22,Tue,2026-12-22T07:48-06:00,2026-12-22T16:33-06:00,,2026-12-22T00:00-06:00,"
              "2026-12-22T23:59-06:00,,,,2026-12-21T23:30-06:00,2026-12-22T01:30-06:00,"
              "2026-12-22T11:30-06:00,2026-12-22T12:30-06:00,,,,full moon,0.999,Full Moon,no,,,,,,,,,\r\n");
    // The glance's fields after the tables' own.
    const std::string glance = csvOf({winterDayAtAGlance()});
    EXPECT_NE(glance.find(",Full Moon,no,3,2026-12-22T07:14-06:00,2026-12-22T17:07-06:00,2026-12-22T06:39-06:00,,"
                          "full moon,2026-12-22T23:44-06:00,1.000,361234\r\n"),
              std::string::npos)
        << glance;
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
    writeJson(out, minneapolis, {winterDayAtAGlance(), second});
    const std::string text = out.str();
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["place"]["name"], "Minneapolis");
    EXPECT_EQ(document["place"]["latitude"], 44.98);
    EXPECT_EQ(document["place"]["longitude"], -93.27);
    EXPECT_TRUE(document["place"]["time_zone"].is_null());
    EXPECT_EQ(document["place"]["utc_offset"], "-06:00");
    EXPECT_EQ(document["place"]["daylight_saving"], "us");
    EXPECT_EQ(document["place"]["sun"], "standard horizon");
    ASSERT_EQ(document["days"].size(), 2u);
    const nlohmann::json& day = document["days"][0];
    EXPECT_EQ(day["date"], "2026-12-22");
    EXPECT_EQ(day["sunrise"], "2026-12-22T07:48-06:00");
    EXPECT_TRUE(day["moonrise"].is_null());
    EXPECT_TRUE(day["periods"]["minor_am"].is_null());
    EXPECT_EQ(day["periods"]["major_am"]["start"], "2026-12-21T23:30-06:00");
    EXPECT_EQ(day["mark"], "full moon");
    EXPECT_EQ(day["phase_fraction"], 0.999);
    EXPECT_EQ(day["dst_in_effect"], false);
    EXPECT_EQ(day["rating"], 3);
    EXPECT_EQ(day["civil_dawn"], "2026-12-22T07:14-06:00");
    EXPECT_TRUE(day["nautical_dusk"].is_null());
    EXPECT_EQ(day["phase_event"]["phase"], "full moon");
    EXPECT_EQ(day["phase_event"]["time"], "2026-12-22T23:44-06:00");
    EXPECT_EQ(day["moon_lit_fraction"], 1.0);
    EXPECT_EQ(day["moon_distance_km"], 361234);
    // A day without its glance has nulls there.
    const nlohmann::json& plain = document["days"][1];
    EXPECT_EQ(plain["mark"], "daylight-saving change");
    for (const char* key : {"rating", "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk", "phase_event",
                            "moon_lit_fraction", "moon_distance_km"})
        EXPECT_TRUE(plain[key].is_null()) << key;
    // Written day by day, the text is the library's own indented document.
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");

    std::ostringstream none;
    writeJson(none, minneapolis, {});
    EXPECT_TRUE(nlohmann::json::parse(none.str())["days"].empty());
}

TEST(DataExportsTest, JsonWritesEveryThousandthOfTheMoonAsTheLibraryDoes) {
    // Every thousandth of the lit fraction and of the phase figure, at it
    // and beside it, with the moon's near and far distances.
    std::vector<DayRecord> days;
    for (int k = 0; k <= 1000; ++k) {
        for (const double beside : {0.0, -0.0004, 0.00049}) {
            DayRecord r = winterDayAtAGlance();
            const double fraction = std::clamp(k / 1000.0 + beside, 0.0, 1.0);
            r.glance.moon->litFraction = fraction;
            r.glance.moon->distanceKm = 356400.5 + 54000.0 * fraction;
            r.phaseFraction = 1 - fraction;
            days.push_back(r);
        }
    }
    std::ostringstream out;
    writeJson(out, minneapolis, days);
    const std::string text = out.str();
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["days"][3 * 372]["moon_lit_fraction"], 0.372);
    EXPECT_EQ(document["days"][3 * 372]["phase_fraction"], 0.628);
    EXPECT_EQ(document["days"][3 * 1000]["moon_lit_fraction"], 1.0);
    EXPECT_EQ(document["days"][0]["moon_lit_fraction"], 0.0);
}

TEST(DataExportsTest, JsonOfALongDayIsTheLibrarysToo) {
    // A day longer than the writer gathers at once: a phase name of
    // thousands of characters, some to escape, and hundreds of tides.
    DayRecord day = winterDayAtAGlance();
    day.phaseName = std::string(3000, 'w') + "\"quoted\"" + std::string(5000, 'x');
    DayRecord plain = winterDay();
    plain.phaseName = std::string(9000, 'p');
    for (int k = 0; k < 300; ++k)
        day.tides.push_back(DayTide{ClockMinute{k * 4, -360}, 0.125 * k, k % 2 == 0});
    ExportPlace place = minneapolis;
    place.tides = TideHeading{"Duluth station", "ft", "MLLW"};
    std::ostringstream out;
    writeJson(out, place, {day, plain, winterDay()});
    const std::string text = out.str();
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");
    const nlohmann::json document = nlohmann::json::parse(text);
    EXPECT_EQ(document["days"][0]["phase"], day.phaseName);
    EXPECT_EQ(document["days"][0]["tides"].size(), 300u);
    EXPECT_EQ(document["days"][1]["phase"], plain.phaseName);
}

// A calendar read back by libical, every component without an error.
class ReadCalendar {
public:
    explicit ReadCalendar(const std::string& text) : calendar_(icalparser_parse_string(text.c_str())) {
        EXPECT_NE(calendar_, nullptr);
        if (calendar_ == nullptr) return;
        for (icalcomponent* e = icalcomponent_get_first_component(calendar_, ICAL_VEVENT_COMPONENT); e != nullptr;
             e = icalcomponent_get_next_component(calendar_, ICAL_VEVENT_COMPONENT)) {
            EXPECT_EQ(icalcomponent_count_errors(e), 0);
            events_.push_back(e);
        }
    }
    ~ReadCalendar() {
        if (calendar_ != nullptr) icalcomponent_free(calendar_);
    }
    ReadCalendar(const ReadCalendar&) = delete;
    ReadCalendar& operator=(const ReadCalendar&) = delete;

    const std::vector<icalcomponent*>& events() const { return events_; }
    std::vector<std::string> uids() const {
        std::vector<std::string> uids;
        for (icalcomponent* e : events_) uids.emplace_back(icalcomponent_get_uid(e));
        return uids;
    }
    // The value of the calendar's own property `name` ("NAME", "X-WR-CALNAME").
    std::string property(const char* name) const {
        for (icalproperty* p = icalcomponent_get_first_property(calendar_, ICAL_ANY_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(calendar_, ICAL_ANY_PROPERTY))
            if (std::string(icalproperty_get_property_name(p)) == name) return icalproperty_get_value_as_string(p);
        return "";
    }
    icalcomponent* calendar() const { return calendar_; }

private:
    icalcomponent* calendar_;
    std::vector<icalcomponent*> events_;
};

std::string calendarOf(const ExportPlace& place, const std::vector<DayRecord>& records, CalendarOptions options = {},
                       std::optional<std::chrono::sys_seconds> madeAt = std::nullopt) {
    std::ostringstream out;
    writeRecords(*icalendarWriter(out, options, madeAt), place, records);
    return out.str();
}

std::string summaryOf(icalcomponent* event) { return icalcomponent_get_summary(event); }

TEST(DataExportsTest, CalendarEventsInUtcWithUidsOfThePositionAndTheDay) {
    const std::string text = calendarOf(minneapolis, {winterDay()});
    const ReadCalendar calendar(text);
    const std::vector<std::string> uids = calendar.uids();
    ASSERT_EQ(uids.size(), 2u);  // the two periods the day has
    EXPECT_EQ(uids[0], "20261222-major_am-44.9800N093.2700W@quillmoor");
    EXPECT_EQ(uids[1], "20261222-minor_pm-44.9800N093.2700W@quillmoor");
    // The major period started at 23:30 local time the day before: 05:30 UTC.
    EXPECT_NE(text.find("DTSTART:20261222T053000Z"), std::string::npos);
    EXPECT_NE(text.find("DTEND:20261222T073000Z"), std::string::npos);
    EXPECT_NE(text.find("LOCATION:Minneapolis"), std::string::npos);
    EXPECT_EQ(text.find("VTIMEZONE"), std::string::npos);
    EXPECT_EQ(text.find("X-WR-TIMEZONE"), std::string::npos);
    EXPECT_EQ(calendar.property("X-WR-CALNAME"), "Solunar periods - Minneapolis");
    EXPECT_EQ(calendar.property("NAME"), "Solunar periods - Minneapolis");
    // Without a rating the summary says what the period is and no more.
    EXPECT_EQ(summaryOf(calendar.events()[0]), "Major period");

    // The same position gives the same identifiers whatever the place is
    // called; another position other ones.
    ExportPlace renamed = minneapolis;
    renamed.name = "Lake Harriet";
    EXPECT_EQ(ReadCalendar(calendarOf(renamed, {winterDay()})).uids(), uids);
    ExportPlace elsewhere = minneapolis;
    elsewhere.latitude = -46.78;
    elsewhere.longitude = 92.1;
    EXPECT_EQ(ReadCalendar(calendarOf(elsewhere, {winterDay()})).uids()[0],
              "20261222-major_am-46.7800S092.1000E@quillmoor");
}

TEST(DataExportsTest, CalendarEventsTellTheDayAndTheMoonsPhase) {
    const ExportPlace indianapolis{"Indianapolis  Indiana", "", "", 39.7, -86.1833, "", -300, true, "fixed formula"};
    const ReadCalendar calendar(calendarOf(indianapolis, {winterDayAtAGlance()}, CalendarOptions{false, 15}));
    EXPECT_EQ(calendar.property("X-WR-CALNAME"), "Solunar periods - Indianapolis, Indiana");
    ASSERT_EQ(calendar.events().size(), 3u);
    icalcomponent* major = calendar.events()[0];
    EXPECT_EQ(summaryOf(major), "Major period \u2605\u2605\u2605");
    EXPECT_EQ(std::string(icalcomponent_get_description(major)),
              "Day rating \u2605\u2605\u2605\u2606 (3 of 4)\n"
              "Moon: full moon at 11:44 p.m., 100% lit\n"
              "Sunrise 7:48 a.m., sunset 4:33 p.m.\n"
              "No moonrise, moonset 12:00 a.m.");
    // The alarm a quarter of an hour before.
    icalcomponent* alarm = icalcomponent_get_first_component(major, ICAL_VALARM_COMPONENT);
    ASSERT_NE(alarm, nullptr);
    const icaltriggertype trigger = icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
    EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -15 * 60);
    EXPECT_EQ(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)), ICAL_ACTION_DISPLAY);
    // The full moon as an event of the whole day, with its local time.
    icalcomponent* phase = calendar.events()[2];
    EXPECT_EQ(summaryOf(phase), "Full moon 11:44 p.m.");
    EXPECT_EQ(std::string(icalcomponent_get_uid(phase)), "20261222-full_moon-39.7000N086.1833W@quillmoor");
    const icaltimetype day = icalcomponent_get_dtstart(phase);
    EXPECT_TRUE(icaltime_is_date(day));
    EXPECT_EQ(day.day, 22);
    EXPECT_EQ(icalcomponent_get_first_component(phase, ICAL_VALARM_COMPONENT), nullptr);

    // Major periods only: the minor one is left out, the phase stays.
    const ReadCalendar majors(calendarOf(indianapolis, {winterDayAtAGlance()}, CalendarOptions{true, std::nullopt}));
    ASSERT_EQ(majors.events().size(), 2u);
    EXPECT_EQ(summaryOf(majors.events()[1]), "Full moon 11:44 p.m.");
    EXPECT_EQ(icalcomponent_get_first_component(majors.events()[0], ICAL_VALARM_COMPONENT), nullptr);
}

// A place of a zone: the zone's rules from the time-zone database under its
// own name, each period at its local time by the zone's clock, also on the
// day the clock changes, when the day's record keeps the offset of its noon.
TEST(DataExportsTest, CalendarOfAZoneHasItsTimeZoneAndLocalTimes) {
    const ExportPlace duluth{"Duluth, Minnesota", "", "", 46.78, -92.1, "America/Chicago", 0, false, "standard horizon"};
    DayRecord spring = winterDay();  // 14 March 2027, the clock goes forward at 2:00
    spring.month = 3;
    spring.day = 14;
    spring.year = 2027;
    spring.weekday = 1;
    spring.utcOffsetMinutes = -300;
    spring.periods = {};
    spring.periods.add(periodAround(30, true, spring.utcOffsetMinutes));
    spring.periods.add(periodAround(720, false, spring.utcOffsetMinutes));
    // The major period from 23:30 the day before to 1:30 by the day's record
    // (daylight saving time all day): 04:30 to 06:30 UTC, which the zone's
    // clock shows as 22:30 to 0:30, still standard time.
    const std::string text = calendarOf(duluth, {spring});
    const ReadCalendar calendar(text);
    EXPECT_EQ(calendar.property("X-WR-TIMEZONE"), "America/Chicago");
    icalcomponent* zone = icalcomponent_get_first_component(calendar.calendar(), ICAL_VTIMEZONE_COMPONENT);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(std::string(icalproperty_get_tzid(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY))),
              "America/Chicago");
    EXPECT_NE(text.find("DTSTART;TZID=America/Chicago:20270313T223000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DTEND;TZID=America/Chicago:20270314T003000\r\n"), std::string::npos);
    // The minor period at noon: 11:30 by the day's clock, daylight saving time.
    EXPECT_NE(text.find("DTSTART;TZID=America/Chicago:20270314T113000\r\n"), std::string::npos);
}

// Days after days around the clock's changes in a zone, periods near both
// midnights and at noon, each on the day's own clock: every period's start
// and end at the local time the zone's clock shows at its instant, as
// libical's zone gives it there, whether the day's periods lie on one side
// of a change or straddle it.
TEST(DataExportsTest, CalendarTimesAcrossTheZonesChangesAreTheZoneClocks) {
    const ExportPlace duluth{"Duluth, Minnesota", "", "", 46.78, -92.1, "America/Chicago", 0, false, "standard horizon"};
    icaltimezone* zone = icaltimezone_get_builtin_timezone("America/Chicago");
    ASSERT_NE(zone, nullptr);
    std::vector<DayRecord> days;
    // 12 to 16 March 2027 (forward on the 14th) and 5 to 9 November (back on the 7th).
    for (const auto& [month, first, changeDay] : {std::tuple{3, 12, 14}, std::tuple{11, 5, 7}}) {
        for (int day = first; day < first + 5; ++day) {
            DayRecord r = winterDay();
            r.year = 2027;
            r.month = month;
            r.day = day;
            const bool summer = month == 3 ? day >= changeDay : day < changeDay;
            r.utcOffsetMinutes = summer ? -300 : -360;
            r.periods = {};
            for (const int centre : {20, 720, 1420}) r.periods.add(periodAround(centre, centre != 720, r.utcOffsetMinutes));
            days.push_back(r);
        }
    }
    const std::string text = calendarOf(duluth, days);
    std::size_t searched = 0;
    for (const DayRecord& r : days) {
        for (const PeriodEvent& period : r.periods) {
            for (const auto& [name, time] : {std::pair{"DTSTART", period.start}, std::pair{"DTEND", period.end}}) {
                const std::chrono::sys_seconds instant = utcInstant(r, time);
                icaltimetype utc = icaltime_from_timet_with_zone(instant.time_since_epoch().count(), 0,
                                                                 icaltimezone_get_utc_timezone());
                int daylight = 0;
                const int offset = icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &daylight);
                const icaltimetype local = icaltime_from_timet_with_zone(
                    instant.time_since_epoch().count() + offset, 0, icaltimezone_get_utc_timezone());
                char value[32];
                std::snprintf(value, sizeof value, "%04d%02d%02dT%02d%02d%02d", local.year, local.month, local.day,
                              local.hour, local.minute, local.second);
                const std::string line = std::string(name) + ";TZID=America/Chicago:" + value + "\r\n";
                const std::size_t at = text.find(line, searched);
                ASSERT_NE(at, std::string::npos) << line;
                searched = at;
            }
        }
    }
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
    OwnPlaceTimes& own = r.ownPlaceTimes.emplace();
    own.sunrises.add({6 * 60 + 51, 120});
    own.moonrises.add({60 + 26, 60});
    own.upperTransits.add({5 * 60 + 44, 120});
    own.upperTransits.add({23 * 60 + 58, 120});
    r.periods.add(PeriodEvent{true, {90, 60}, {210, 120}, {270, 120}, {}});
    return r;
}

TEST(DataExportsTest, AnOwnPlacesTimesCarryTheOffsetsOfTheirInstants) {
    const DayRecord r = berlinChangeDay();
    const std::string csv = csvOf({r});
    EXPECT_NE(csv.find(",moon_distance_km,sun_state,moon_state,later_events\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("2027-03-28,Sun,2027-03-28T06:51+02:00,,2027-03-28T01:26+01:00,,2027-03-28T05:44+02:00,,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",2027-03-28T01:30+01:00,2027-03-28T04:30+02:00,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",yes,,,,,,,,,,normal,crosses,moon_upper_transit=2027-03-28T23:58+02:00\r\n"), std::string::npos) << csv;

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

// The calendar, written event by event from lines made once, is the text
// libical writes of the calendar it reads from it: UTC and zone times,
// descriptions folded and escaped, alarms, the zone's rules, the phases.
TEST(DataExportsTest, TheCalendarIsWhatLibicalWritesOfIt) {
    const ExportPlace duluth{"Duluth, Minnesota", "", "", 46.78, -92.1, "America/Chicago", 0, false, "standard horizon"};
    for (const ExportPlace& place : {minneapolis, duluth}) {
        SCOPED_TRACE(place.name);
        DayRecord summer = winterDayAtAGlance();
        summer.month = 7;
        summer.utcOffsetMinutes = -300;
        const std::string text =
            calendarOf(place, {winterDayAtAGlance(), winterDay(), summer}, CalendarOptions{false, 20},
                       std::chrono::sys_seconds{std::chrono::seconds{1800000000}});
        icalcomponent* calendar = icalparser_parse_string(text.c_str());
        ASSERT_NE(calendar, nullptr);
        char* again = icalcomponent_as_ical_string_r(calendar);
        EXPECT_EQ(text, again);
        std::free(again);
        icalcomponent_free(calendar);
    }
}

}  // namespace
