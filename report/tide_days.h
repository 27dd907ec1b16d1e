// report/tide_days.h: a run's high and low waters put into its day records
// (table --tides), each on the local day of its clock.
#pragma once

#include <memory>
#include <vector>

#include "report/data_exports.h"
#include "report/tide_report.h"

// The station and the turns of a run, the turns in order.
struct DayTideSource {
    TideHeading heading;
    std::vector<TideReportRow> rows;
};

// The station line, unit, datum and turns of a tides report.
DayTideSource dayTideSourceOf(const TideReport& report);

// A writer that hands `inner` each record with the turns of its date (by
// each turn's clock, its minute truncated as the records' times are) and
// the place with the station's heading.
std::unique_ptr<DayRecordWriter> withDayTides(std::unique_ptr<DayRecordWriter> inner, DayTideSource tides);
