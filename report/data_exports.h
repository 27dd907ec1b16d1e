// report/data_exports.h: day records written as CSV, JSON and iCalendar, day
// by day as a run goes.
//
// Local times are ISO 8601 with the day's UTC offset, an own place's each
// with the offset its clock had at the time; an event the day does not have
// is an empty field (CSV), null (JSON) or no event (iCalendar). An own
// place's days also give the states of the sun and the moon ("normal",
// "polar_day", "polar_night"; "crosses", "up_all_day", "down_all_day") and
// the events after the first of their kind ("later events").
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "report/day_record.h"

// The station of a run's tides (table --tides), as every output names it.
struct TideHeading {
    std::string station;  // "Monterey, Monterey Harbor, California, 0.8 km"
    std::string unit;     // "ft" or "m"
    std::string datum;    // "Mean Lower Low Water"
};

// The place the records belong to, as the tables' heading names it.
struct ExportPlace {
    std::string name;  // UTF-8
    // The heading's position and the legend's accuracy clause, for the chart.
    std::string position;
    std::string accuracy;
    // Where the place is, decimal degrees, north and east positive: for the
    // data's place object and for the calendar's identifiers, which a new
    // name leaves as they are.
    double latitude = 0;
    double longitude = 0;
    // The clock: a zone of the time-zone database, or (empty) the standard
    // offset with the United States' daylight-saving rule or none.
    std::string zoneName;
    int standardOffsetMinutes = 0;  // local standard time minus UTC
    bool usDaylightSaving = false;
    // How sunrise and sunset are worked out: "fixed formula" (the states and
    // the preset place) or "standard horizon" (an own place).
    std::string sunMethod;
    // A place of the user's own: its records carry the states of the sun and
    // the moon and the day's later events, which the CSV gives columns of.
    bool ownPlace = false;
    // A run with tides: its records carry each day's high and low waters.
    std::optional<TideHeading> tides{};
};

// What a calendar holds besides the periods' days.
struct CalendarOptions {
    bool majorPeriodsOnly = false;     // no minor periods
    std::optional<int> remindMinutes;  // an alarm this many minutes before each period (0 .. 1440)
};

// A writer fed one day record after the other; it writes as it is fed, so
// that a run of any length holds one day at a time.
class DayRecordWriter {
public:
    virtual ~DayRecordWriter() = default;
    // Before the first day.
    virtual void begin(const ExportPlace& place) = 0;
    virtual void day(const DayRecord& record) = 0;
    // After the last day.
    virtual void end() = 0;
};

// One header line, then one line per day, each ended by CR LF (RFC 4180: a
// field with a comma, a quote or a line break is quoted, its quotes doubled).
std::unique_ptr<DayRecordWriter> csvWriter(std::ostream& out);

// {"place": {...}, "days": [ {...}, ... ]}, indented by two blanks.
std::unique_ptr<DayRecordWriter> jsonWriter(std::ostream& out);

// A VCALENDAR named for the place with one VEVENT per major and minor
// period (its summary with the day's rating, its description the day) and
// an all-day VEVENT per principal phase of the moon: in the place's own zone
// with its VTIMEZONE from the time-zone database, or in UTC for a place of
// a fixed offset. A UID is made of the place's position, the date and the
// period, so that importing the same days twice does not duplicate them.
// Every event's DTSTAMP is `madeAt`, or the second the calendar is begun.
std::unique_ptr<DayRecordWriter> icalendarWriter(std::ostream& out, CalendarOptions options = {},
                                                 std::optional<std::chrono::sys_seconds> madeAt = std::nullopt);

// The records of a whole run through a writer.
void writeRecords(DayRecordWriter& writer, const ExportPlace& place, const std::vector<DayRecord>& records);

// Whole runs at once, through the writers above.
void writeCsv(std::ostream& out, const std::vector<DayRecord>& records);
void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);
void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);
