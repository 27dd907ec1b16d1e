// report/json_export.cpp: day records as JSON, one day object at a time.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "report/data_exports.h"
#include "report/export_fields.h"

namespace {

using Json = nlohmann::ordered_json;

// The indentation of the whole document: two blanks a level.
constexpr int indent = 2;

Json timeOrNull(const DayRecord& r, const std::optional<int>& minutes) {
    return minutes ? Json(isoLocalTime(r, *minutes)) : Json(nullptr);
}

Json dayObject(const DayRecord& r) {
    Json periods = Json::object();
    for (const PeriodColumn& column : periodColumns) {
        const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
        periods[std::string(column.key)] =
            span ? Json{{"start", isoLocalTime(r, span->startMinutes)}, {"end", isoLocalTime(r, span->endMinutes)}}
                 : Json(nullptr);
    }
    const std::string_view mark = markText(r);
    return {
        {"date", isoDate(r)},
        {"weekday", std::string(weekdayText(r))},
        {"sunrise", timeOrNull(r, r.sunrise)},
        {"sunset", timeOrNull(r, r.sunset)},
        {"moonrise", timeOrNull(r, r.moonrise)},
        {"moonset", timeOrNull(r, r.moonset)},
        {"moon_upper_transit", timeOrNull(r, r.moonUpperTransit)},
        {"moon_lower_transit", timeOrNull(r, r.moonLowerTransit)},
        {"periods", periods},
        {"mark", mark.empty() ? Json(nullptr) : Json(std::string(mark))},
        // Three decimals, as in the CSV.
        {"illuminated_fraction", std::round(r.illuminatedFraction * 1000) / 1000},
        {"phase", r.phaseName},
        {"dst_in_effect", r.dstInEffect},
    };
}

// A value as the whole document would show it `levels` deep: its own lines
// indented by that many levels more.
std::string nested(const Json& value, int levels) {
    const std::string text = value.dump(indent);
    const std::string margin(static_cast<std::size_t>(levels * indent), ' ');
    std::string shifted;
    shifted.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        shifted += c;
        if (c == '\n') shifted += margin;
    }
    return shifted;
}

class JsonWriter final : public DayRecordWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace& place) override {
        out_ << "{\n  \"place\": " << nested(Json{{"name", place.name}}, 1) << ",\n  \"days\": [";
        days_ = 0;
    }

    void day(const DayRecord& record) override {
        out_ << (days_++ == 0 ? "\n    " : ",\n    ") << nested(dayObject(record), 2);
    }

    void end() override { out_ << (days_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    std::ostream& out_;
    long days_ = 0;
};

}  // namespace

std::unique_ptr<DayRecordWriter> jsonWriter(std::ostream& out) { return std::make_unique<JsonWriter>(out); }

void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writeRecords(*jsonWriter(out), place, records);
}
