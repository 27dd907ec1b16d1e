// report/data_exports.h: day records written as CSV, JSON and iCalendar.
//
// Local times are ISO 8601 with the day's UTC offset; an event the day does
// not have is an empty field (CSV), null (JSON) or no event (iCalendar).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "report/day_record.h"

// The place the records belong to, as the tables' heading names it.
struct ExportPlace {
    std::string name;
    // What makes the place itself, for identifiers that must not change
    // between two runs for the same place: its name, position and clock.
    std::string identity;
    // The heading's position and the legend's accuracy clause, for the chart.
    std::string position;
    std::string accuracy;
};

// One header line, then one line per day (RFC 4180: fields with a comma or a
// quote are quoted).
void writeCsv(std::ostream& out, const std::vector<DayRecord>& records);

// {"place": {...}, "days": [ {...}, ... ]}.
void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);

// A VCALENDAR with one VEVENT per major and minor period, times in UTC, and
// a UID made of the place, the date and the period, so that importing the
// same days twice does not duplicate them.
void writeICalendar(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records);
