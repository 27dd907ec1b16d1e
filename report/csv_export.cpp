// report/csv_export.cpp: day records as comma-separated values.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "report/csv_field.h"
#include "report/data_exports.h"
#include "report/export_fields.h"

namespace {

class CsvWriter final : public DayRecordWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace&) override {
        std::string header = "date,weekday,sunrise,sunset,moonrise,moonset,moon_upper_transit,moon_lower_transit";
        for (const PeriodColumn& column : periodColumns) {
            header += ',';
            header += column.key;
            header += "_start,";
            header += column.key;
            header += "_end";
        }
        header += ",mark,illuminated_fraction,phase,dst_in_effect\r\n";
        out_ << header;
    }

    void day(const DayRecord& r) override {
        line_.clear();
        appendIsoDate(line_, r);
        line_ += ',';
        line_ += weekdayText(r);
        for (const std::optional<int>* time :
             {&r.sunrise, &r.sunset, &r.moonrise, &r.moonset, &r.moonUpperTransit, &r.moonLowerTransit})
            appendTime(r, *time);
        for (const PeriodColumn& column : periodColumns) {
            const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
            appendTime(r, span ? std::optional<int>(span->startMinutes) : std::nullopt);
            appendTime(r, span ? std::optional<int>(span->endMinutes) : std::nullopt);
        }
        line_ += ',';
        appendCsvField(line_, markText(r));
        line_ += ',';
        char fraction[32];
        const auto written = std::to_chars(fraction, fraction + sizeof fraction, r.illuminatedFraction,
                                           std::chars_format::fixed, 3);
        line_.append(fraction, written.ptr);
        line_ += ',';
        appendCsvField(line_, r.phaseName);
        line_ += r.dstInEffect ? ",yes\r\n" : ",no\r\n";
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    }

    void end() override {}

private:
    void appendTime(const DayRecord& r, const std::optional<int>& minutes) {
        line_ += ',';
        if (minutes) appendIsoLocalTime(line_, r, *minutes);
    }

    std::ostream& out_;
    std::string line_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> csvWriter(std::ostream& out) { return std::make_unique<CsvWriter>(out); }

void writeCsv(std::ostream& out, const std::vector<DayRecord>& records) {
    writeRecords(*csvWriter(out), ExportPlace{}, records);
}
