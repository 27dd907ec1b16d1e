// report/csv_export.cpp: day records as comma-separated values.
#include <cstdio>
#include <optional>

#include "report/data_exports.h"
#include "report/export_fields.h"

namespace {

void writeTime(std::ostream& out, const DayRecord& r, const std::optional<int>& minutes) {
    out << ',';
    if (minutes) out << isoLocalTime(r, *minutes);
}

}  // namespace

void writeCsv(std::ostream& out, const std::vector<DayRecord>& records) {
    out << "date,weekday,sunrise,sunset,moonrise,moonset,moon_upper_transit,moon_lower_transit";
    for (const PeriodColumn& column : periodColumns) out << ',' << column.key << "_start," << column.key << "_end";
    out << ",mark,illuminated_fraction,phase,dst_in_effect\r\n";
    for (const DayRecord& r : records) {
        out << isoDate(r) << ',' << weekdayText(r);
        writeTime(out, r, r.sunrise);
        writeTime(out, r, r.sunset);
        writeTime(out, r, r.moonrise);
        writeTime(out, r, r.moonset);
        writeTime(out, r, r.moonUpperTransit);
        writeTime(out, r, r.moonLowerTransit);
        for (const PeriodColumn& column : periodColumns) {
            const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
            writeTime(out, r, span ? std::optional<int>(span->startMinutes) : std::nullopt);
            writeTime(out, r, span ? std::optional<int>(span->endMinutes) : std::nullopt);
        }
        char fraction[16];
        std::snprintf(fraction, sizeof fraction, "%.3f", r.illuminatedFraction);
        // No field holds a comma or a quote, so none needs quoting.
        out << ',' << markText(r) << ',' << fraction << ',' << r.phaseName << ',' << (r.dstInEffect ? "yes" : "no")
            << "\r\n";
    }
}
