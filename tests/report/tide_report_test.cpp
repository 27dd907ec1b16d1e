// A run's high and low waters in the command line's formats.

#include <gtest/gtest.h>

#include <libical/ical.h>

#include <nlohmann/json.hpp>

#include "report/tide_days.h"
#include "platform/reader_clock.h"
#include "report/tide_report.h"

namespace {

// 2027-01-05 09:09:31 and 16:20:00 on the clock of UTC-8 (17:09:31 and 00:20 UTC).
TideReport goldenGate() {
    TideReport r;
    r.stationName = "Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California";
    r.stationId = 666;
    r.stationLatitude = 37.79;
    r.stationLongitude = -122.387;
    r.placeName = "San Francisco";
    // More digits than the formats show: text, CSV and JSON all round it to 3.3.
    r.kilometres = 3.2649;
    r.zoneName = "America/Los_Angeles";
    r.unitSymbol = "ft";
    r.datum = "Mean Lower Low Water";
    // Each row is UTC seconds, the clock's offset, the height and whether it is a high water.
    // 6.1849 shows each format's rounding: 6.18 in text, 6.185 in CSV and JSON, 6.2 in a calendar
    // summary. The second instant is already 6 January in UTC, so a writer that dated it without
    // the offset would print the wrong day.
    r.rows = {{1799168971, -8 * 3600, 6.1849, true}, {1799194800, -8 * 3600, -0.5, false}};
    return r;
}

TEST(TideReportTest, TextNamesStationDistanceUnitDatumAndClock) {
    // tideText takes no clock argument, so the choice has to be made before each call.
    chooseReaderClock(ClockHours::twentyFour);
    EXPECT_EQ(tideText(goldenGate()),
              "Tides at Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California, 3.3 km from San Francisco\n"
              "Heights in ft above Mean Lower Low Water; times America/Los_Angeles\n"
              "2027-01-05 Tue 09:09  high    6.18 ft\n"
              "2027-01-05 Tue 16:20  low    -0.50 ft\n");
    // The same report again on the other clock. Hours of one digit are padded with a blank, so the
    // columns after them stay in line.
    chooseReaderClock(ClockHours::twelve);
    EXPECT_EQ(tideText(goldenGate()),
              "Tides at Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California, 3.3 km from San Francisco\n"
              "Heights in ft above Mean Lower Low Water; times America/Los_Angeles\n"
              "2027-01-05 Tue  9:09 a.m.  high    6.18 ft\n"
              "2027-01-05 Tue  4:20 p.m.  low    -0.50 ft\n");
    // The same station without a place or a distance: the first line then ends at the station's
    // name. A reference station adds the line of offsets, and empty rows give a sentence in place
    // of the table.
    TideReport byName = goldenGate();
    byName.placeName.clear();
    byName.kilometres.reset();
    byName.referenceName = "San Francisco, San Francisco Bay, California";
    byName.rows.clear();
    EXPECT_EQ(tideText(byName),
              "Tides at Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California\n"
              "Offsets from San Francisco, San Francisco Bay, California\n"
              "Heights in ft above Mean Lower Low Water; times America/Los_Angeles\n"
              "no high or low water in these days\n");
}

TEST(TideReportTest, CsvRowsCarryTheUnitDatumAndStation) {
    // The station is quoted because its name holds commas; the datum has none and stays bare.
    // Times stop at the minute, 09:09:31 becoming 09:09, and stay on the 24-hour clock. Lines end
    // in CR LF.
    EXPECT_EQ(tideCsv(goldenGate()),
              "date,time,utc_offset,tide,height,unit,datum,station,station_km\r\n"
              "2027-01-05,09:09,-08:00,high,6.185,ft,Mean Lower Low Water,"
              "\"Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California\",3.3\r\n"
              "2027-01-05,16:20,-08:00,low,-0.500,ft,Mean Lower Low Water,"
              "\"Rincon Point, Pier 22\xC2\xBD, San Francisco Bay, California\",3.3\r\n");
}

TEST(TideReportTest, JsonReadsBack) {
    // Parsed before it is compared, so the order of keys and the spacing may change without
    // failing the test.
    const nlohmann::json j = nlohmann::json::parse(tideJson(goldenGate()));
    EXPECT_EQ(j["station"]["name"], goldenGate().stationName);
    // goldenGate() sets no reference station, which makes the kind "reference" and leaves
    // offsets_from null.
    EXPECT_EQ(j["station"]["kind"], "reference");
    EXPECT_TRUE(j["station"]["offsets_from"].is_null());
    EXPECT_DOUBLE_EQ(j["station"]["distance_km"].get<double>(), 3.3);
    EXPECT_EQ(j["unit"], "ft");
    EXPECT_EQ(j["datum"], "Mean Lower Low Water");
    ASSERT_EQ(j["tides"].size(), 2U);
    // Unlike the text and the CSV, the JSON time keeps its seconds and carries the offset.
    EXPECT_EQ(j["tides"][0]["time"], "2027-01-05T09:09:31-08:00");
    EXPECT_EQ(j["tides"][0]["tide"], "high");
    EXPECT_DOUBLE_EQ(j["tides"][0]["height"].get<double>(), 6.185);
    EXPECT_EQ(j["tides"][1]["tide"], "low");
}

TEST(TideReportTest, InstantsOnClocksOfAnyOffset) {
    EXPECT_EQ(tideInstantText(1799168971, 0), "2027-01-05T17:09:31+00:00");
    // An offset that is not whole hours: 20700 seconds must be split into 05 and 45, and 17:09:31
    // moves on to 22:54:31.
    EXPECT_EQ(tideInstantText(1799168971, 5 * 3600 + 45 * 60), "2027-01-05T22:54:31+05:45");
    EXPECT_EQ(tideInstantText(1799168971, -10 * 3600), "2027-01-05T07:09:31-10:00");
    // Across the year's end and a leap day.
    EXPECT_EQ(tideInstantText(1798761600, -3600), "2026-12-31T23:00:00-01:00");
    EXPECT_EQ(tideInstantText(1709208000, 0), "2024-02-29T12:00:00+00:00");
}

TEST(TideReportTest, CalendarHasAnEventATurnNamingHeightDatumAndStation) {
    const std::string text = tideIcs(goldenGate());
    // libical reads the text back, so folding and escaping are undone by a parser that is not the
    // program's own. The events collected below belong to this calendar, so it is freed after the
    // last look at them.
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    std::vector<icalcomponent*> events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e != nullptr;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back(e);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_STREQ(icalcomponent_get_summary(events[0]), "High water 6.2 ft");
    EXPECT_STREQ(icalcomponent_get_summary(events[1]), "Low water -0.5 ft");
    EXPECT_EQ(icaltime_as_timet(icalcomponent_get_dtstart(events[0])), 1799168971);
    const std::string description = icalcomponent_get_description(events[0]);
    EXPECT_NE(description.find("above Mean Lower Low Water"), std::string::npos) << description;
    EXPECT_NE(description.find("Pier 22\xC2\xBD, San Francisco Bay, California, 3.3 km"), std::string::npos);
    // A calendar program tells events apart by UID; with equal ones the second tide would replace
    // the first.
    EXPECT_STRNE(icalcomponent_get_uid(events[0]), icalcomponent_get_uid(events[1]));
    icalcomponent_free(calendar);
}

// Keeps what it is fed.
class KeptRecords final : public DayRecordWriter {
public:
    // Holds references to the test's own variables, because the writer itself is moved into
    // withDayTides and the test cannot ask it afterwards.
    explicit KeptRecords(std::vector<DayRecord>& days, std::optional<TideHeading>& heading)
        : days_(days), heading_(heading) {}
    void begin(const ExportPlace& place) override { heading_ = place.tides; }
    void day(const DayRecord& record) override { days_.push_back(record); }
    void end() override {}

private:
    std::vector<DayRecord>& days_;
    std::optional<TideHeading>& heading_;
};

TEST(TideDaysTest, EachRecordGetsTheTurnsOfItsLocalDate) {
    std::vector<DayRecord> days;
    std::optional<TideHeading> heading;
    // 2027-01-04 23:59:59 and 2027-01-05 00:00:00 on the clock of UTC-8, and
    // 2027-01-06 23:30 on the clock of UTC-7.
    DayTideSource source{{"Station, 1.0 km", "m", "Mean Lower Low Water"},
                         {{1799107199 + 8 * 3600, -8 * 3600, 1.5, true},
                          {1799107200 + 8 * 3600, -8 * 3600, 0.5, false},
                          {1799303400, -7 * 3600, 2.0, true}}};
    const std::unique_ptr<DayRecordWriter> writer =
        withDayTides(std::make_unique<KeptRecords>(days, heading), std::move(source));
    // The place handed in has no tide heading. The one found below must have been put there from
    // the source on its way to KeptRecords.
    writer->begin(ExportPlace{});
    for (int day : {4, 5, 6}) {
        DayRecord record;
        record.year = 2027;
        record.month = 1;
        record.day = day;
        writer->day(record);
    }
    writer->end();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->unit, "m");
    ASSERT_EQ(days.size(), 3U);
    ASSERT_EQ(days[0].tides.size(), 1U);
    // 23:59:59 is minute 1439 of 4 January: the seconds are dropped, since rounding would carry
    // the tide into the next day.
    EXPECT_EQ(days[0].tides[0].time, (ClockMinute{1439, -480}));
    EXPECT_TRUE(days[0].tides[0].high);
    ASSERT_EQ(days[1].tides.size(), 1U);
    EXPECT_EQ(days[1].tides[0].time, (ClockMinute{0, -480}));
    EXPECT_DOUBLE_EQ(days[1].tides[0].height, 0.5);
    ASSERT_EQ(days[2].tides.size(), 1U);
    // In UTC this tide falls on 7 January at 06:30. It belongs to the 6th by its own offset of -7
    // h, which differs from that of the other two.
    EXPECT_EQ(days[2].tides[0].time, (ClockMinute{23 * 60 + 30, -420}));
}

}  // namespace
