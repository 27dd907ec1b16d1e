// report/csv_export.cpp: day records as comma-separated values.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "report/csv_field.h"
#include "report/data_exports.h"
#include "report/day_time_text.h"
#include "report/export_fields.h"
#include "report/fixed_decimals.h"
#include "report/glance_texts.h"

namespace {

class CsvWriter final : public DayRecordWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace& place) override {
        ownPlace_ = place.ownPlace;
        std::string header = "date,weekday,sunrise,sunset,moonrise,moonset,moon_upper_transit,moon_lower_transit";
        for (const PeriodColumn& column : periodColumns) {
            header += ',';
            header += column.key;
            header += "_start,";
            header += column.key;
            header += "_end";
        }
        header += ",more_periods";
        header += ",mark,phase_fraction,phase,dst_in_effect";
        header += ",rating,civil_dawn,civil_dusk,nautical_dawn,nautical_dusk,phase_event,phase_event_time"
                  ",moon_lit_fraction,moon_distance_km";
        if (ownPlace_) header += ",sun_state,moon_state,later_events";
        tides_ = place.tides;
        if (tides_) header += ",tides,tide_unit,tide_datum,tide_station";
        header += "\r\n";
        out_ << header;
    }

    void day(const DayRecord& r) override {
        const DayTimeText times(r);
        times_ = &times;
        line_.clear();
        appendIsoDate(line_, r);
        line_ += ',';
        line_ += weekdayText(r);
        for (const RecordTime& event : eventTimes(r)) appendTime(event.time);
        for (const PeriodColumn& column : periodColumns) {
            const PeriodEvent* period = periodIn(r, column.slot);
            appendTime(period ? std::optional(period->start) : std::nullopt);
            appendTime(period ? std::optional(period->end) : std::nullopt);
        }
        appendMorePeriods(r);
        line_ += ',';
        appendCsvField(line_, markText(r));
        line_ += ',';
        appendFixed(r.phaseFraction, 3);
        line_ += ',';
        appendCsvField(line_, r.phaseName);
        line_ += r.dstInEffect ? ",yes" : ",no";
        appendGlance(r);
        if (ownPlace_) appendOwnPlaceFields(r);
        if (tides_) appendTides(r);
        line_ += "\r\n";
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        times_ = nullptr;
    }

    void end() override {}

private:
    // The rating, twilight and the moon: empty fields where the day or the
    // run has none.
    void appendGlance(const DayRecord& r) {
        line_ += ',';
        if (r.rating) {
            char rating[12];
            line_.append(rating, std::to_chars(rating, rating + sizeof rating, *r.rating).ptr);
        }
        for (const std::optional<TwilightTimes>* twilight : {&r.glance.civil, &r.glance.nautical}) {
            appendTime(*twilight ? (*twilight)->dawn : std::nullopt);
            appendTime(*twilight ? (*twilight)->dusk : std::nullopt);
        }
        const std::optional<MoonOfDay>& moon = r.glance.moon;
        const PhaseMoment* phase = moon && moon->phase ? &*moon->phase : nullptr;
        line_ += ',';
        if (phase != nullptr) line_ += principalPhaseName(phase->phase);
        appendTime(phase != nullptr ? std::optional<ClockMinute>(phase->time) : std::nullopt);
        line_ += ',';
        if (moon) appendFixed(moon->litFraction, 3);
        line_ += ',';
        if (moon) appendFixed(moon->distanceKm, 0);
    }

    void appendFixed(double value, int decimals) { appendFixedDecimals(line_, value, decimals); }

    // A comma and the time, if there is one, appended at once.
    void appendTime(const std::optional<ClockMinute>& time) {
        if (!time) {
            line_ += ',';
            return;
        }
        char field[1 + isoLocalTimeChars];
        field[0] = ',';
        line_.append(field, times_->put(field + 1, *time));
    }

    // The periods no slot has room for, as "major=START/END" (ISO 8601
    // times), blank-separated.
    void appendMorePeriods(const DayRecord& r) {
        line_ += ',';
        bool first = true;
        for (const PeriodEvent& period : r.periods) {
            if (period.slot) continue;
            if (!first) line_ += ' ';
            first = false;
            line_ += periodKindText(period);
            line_ += '=';
            times_->append(line_, period.start);
            line_ += '/';
            times_->append(line_, period.end);
        }
    }

    // The states, then the later events as "moonrise=2027-11-07T23:58-05:00",
    // blank-separated.
    void appendOwnPlaceFields(const DayRecord& r) {
        line_ += ',';
        if (r.ownPlaceTimes) line_ += sunStateText(r.ownPlaceTimes->sun);
        line_ += ',';
        if (r.ownPlaceTimes) line_ += moonStateText(r.ownPlaceTimes->moon);
        line_ += ',';
        bool first = true;
        for (const RecordTime& later : laterEvents(r)) {
            if (!first) line_ += ' ';
            first = false;
            line_ += later.key;
            line_ += '=';
            times_->append(line_, *later.time);
        }
    }

    // The day's turns as "low 2027-01-05T03:13-08:00 3.28; high ...", then
    // the unit, the datum and the station.
    void appendTides(const DayRecord& r) {
        line_ += ',';
        for (std::size_t k = 0; k < r.tides.size(); ++k) {
            line_ += k == 0 ? "" : "; ";
            line_ += r.tides[k].high ? "high " : "low ";
            times_->append(line_, r.tides[k].time);
            line_ += ' ';
            appendFixed(r.tides[k].height, 2);
        }
        for (const std::string* field : {&tides_->unit, &tides_->datum, &tides_->station}) {
            line_ += ',';
            appendCsvField(line_, *field);
        }
    }

    std::ostream& out_;
    std::string line_;
    const DayTimeText* times_ = nullptr;  // the current day's, while day() writes it
    bool ownPlace_ = false;
    std::optional<TideHeading> tides_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> csvWriter(std::ostream& out) { return std::make_unique<CsvWriter>(out); }

void writeCsv(std::ostream& out, const std::vector<DayRecord>& records) {
    ExportPlace place;
    place.ownPlace = !records.empty() && records.front().ownPlaceTimes.has_value();
    writeRecords(*csvWriter(out), place, records);
}
