#include "report/tide_days.h"

#include <algorithm>

#include "tides/tide_height.h"

namespace {

class DayTidesWriter final : public DayRecordWriter {
public:
    DayTidesWriter(std::unique_ptr<DayRecordWriter> inner, DayTideSource tides)
        : inner_(std::move(inner)), tides_(std::move(tides)) {}

    void begin(const ExportPlace& place) override {
        ExportPlace withStation = place;
        withStation.tides = tides_.heading;
        inner_->begin(withStation);
    }

    void day(const DayRecord& record) override {
        DayRecord withTides = record;
        const std::int64_t midnight = utcSecondsOfDate(record.year, record.month, record.day);
        for (const TideReportRow& row : tides_.rows) {
            const std::int64_t local = row.utcSeconds + row.utcOffsetSeconds;
            if (local < midnight || local >= midnight + 86400) continue;
            withTides.tides.push_back({{static_cast<int>((local - midnight) / 60), row.utcOffsetSeconds / 60},
                                       row.height, row.high});
        }
        inner_->day(withTides);
    }

    void end() override { inner_->end(); }

private:
    std::unique_ptr<DayRecordWriter> inner_;
    DayTideSource tides_;
};

}  // namespace

DayTideSource dayTideSourceOf(const TideReport& report) {
    return {{tideStationLine(report), report.unitSymbol, report.datum}, report.rows};
}

std::unique_ptr<DayRecordWriter> withDayTides(std::unique_ptr<DayRecordWriter> inner, DayTideSource tides) {
    return std::make_unique<DayTidesWriter>(std::move(inner), std::move(tides));
}
