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

// The place the records belong to, as the tables' heading names it.
struct ExportPlace {
    std::string name;  // UTF-8
    // What makes the place itself, for identifiers that must not change
    // between two runs for the same place: its name, position and clock.
    std::string identity;
    // The heading's position and the legend's accuracy clause, for the chart.
    std::string position;
    std::string accuracy;
    // A place of the user's own: its records carry the states of the sun and
    // the moon and the day's later events, which the CSV gives columns of.
    bool ownPlace = false;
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

// A VCALENDAR with one VEVENT per major and minor period, times in UTC, and
// a UID made of the place, the date and the period, so that importing the
// same days twice does not duplicate them. Every event's DTSTAMP is
// `madeAt`, or the second the calendar is begun.
std::unique_ptr<DayRecordWriter> icalendarWriter(std::ostream& out,
                                                 std::optional<std::chrono::sys_seconds> madeAt = std::nullopt);

// The records of a whole run through a writer.
void writeRecords(DayRecordWriter& writer, const ExportPlace& place, const std::vector<DayRecord>& records);

// Whole runs at once, through the writers above.
void writeCsv(std::ostream& out, const std::vector<DayRecord>& records);
void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);
void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);
