// report/json_export.cpp: day records as JSON, one day object at a time.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/data_exports.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/json_place.h"

namespace {

using Json = nlohmann::ordered_json;

// The indentation of the whole document: two blanks a level.
constexpr int indent = 2;

// A day object written as the whole document's dump with two blanks a level
// shows it two levels deep, each value written by the library.
class DayText {
public:
    explicit DayText(std::string& text) : text_(text) {}

    // `"key": ` on a line of its own at the current depth, after a comma when
    // a member came before it.
    void key(std::string_view name) {
        text_ += first_ ? "\n" : ",\n";
        first_ = false;
        text_.append(static_cast<std::size_t>(depth_ * indent), ' ');
        text_ += '"';
        text_ += name;
        text_ += "\": ";
    }
    void openObject() {
        text_ += '{';
        ++depth_;
        first_ = true;
    }
    void closeObject() {
        --depth_;
        text_ += '\n';
        text_.append(static_cast<std::size_t>(depth_ * indent), ' ');
        text_ += '}';
        first_ = false;
    }
    // A string as the library writes it: quoted, escaped where it must be.
    void string(std::string_view value) {
        // One pass over the characters: a quote, a backslash or a control
        // character is escaped.
        if (std::none_of(value.begin(), value.end(), [](char c) {
                return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
            })) {
            text_ += '"';
            text_ += value;
            text_ += '"';
        } else {
            text_ += Json(std::string(value)).dump();
        }
    }
    void null() { text_ += "null"; }
    void value(const Json& value) { text_ += value.dump(); }
    void time(const DayRecord& r, const std::optional<ClockMinute>& time) {
        if (!time) return null();
        scratch_.clear();
        appendIsoLocalTime(scratch_, r, *time);
        string(scratch_);
    }
    // `[` and `]` around values written on one line each, as the library's
    // dump indents an array.
    void openArray() {
        text_ += '[';
        ++depth_;
        first_ = true;
    }
    void item() {
        text_ += first_ ? "\n" : ",\n";
        first_ = false;
        text_.append(static_cast<std::size_t>(depth_ * indent), ' ');
    }
    // An empty array closes on its line ("[]"), as the library writes it.
    void closeArray() {
        --depth_;
        if (!first_) {
            text_ += '\n';
            text_.append(static_cast<std::size_t>(depth_ * indent), ' ');
        }
        text_ += ']';
        first_ = false;
    }

private:
    std::string& text_;
    std::string scratch_;
    int depth_ = 2;  // the day objects stand in the document's "days" array
    bool first_ = true;
};

// The rating, twilight and the moon: null where the day or the run has none.
void writeGlance(DayText& day, const DayRecord& r) {
    day.key("rating");
    day.value(r.rating ? Json(*r.rating) : Json(nullptr));
    const std::pair<std::string_view, const std::optional<TwilightTimes>*> twilights[] = {
        {"civil", &r.glance.civil}, {"nautical", &r.glance.nautical}};
    for (const auto& [depth, twilight] : twilights) {
        day.key(std::string(depth) + "_dawn");
        day.time(r, *twilight ? (*twilight)->dawn : std::nullopt);
        day.key(std::string(depth) + "_dusk");
        day.time(r, *twilight ? (*twilight)->dusk : std::nullopt);
    }
    const std::optional<MoonOfDay>& moon = r.glance.moon;
    day.key("phase_event");
    if (moon && moon->phase) {
        day.openObject();
        day.key("phase");
        day.string(principalPhaseName(moon->phase->phase));
        day.key("time");
        day.time(r, moon->phase->time);
        day.closeObject();
    } else {
        day.null();
    }
    day.key("moon_lit_fraction");
    day.value(moon ? Json(std::round(moon->litFraction * 1000) / 1000) : Json(nullptr));
    day.key("moon_distance_km");
    day.value(moon ? Json(std::lround(moon->distanceKm)) : Json(nullptr));
}

// An own place's states and its later events by kind, each kind's times in
// an array: "later_events": {"moonrise": ["2027-11-07T23:58-05:00"]}, {} on
// most days.
void writeOwnPlaceMembers(DayText& day, const DayRecord& r) {
    day.key("sun_state");
    day.string(sunStateText(r.ownPlaceTimes->sun));
    day.key("moon_state");
    day.string(moonStateText(r.ownPlaceTimes->moon));
    day.key("later_events");
    const std::vector<RecordTime> later = laterEvents(r);
    if (later.empty()) {
        day.value(Json::object());
        return;
    }
    day.openObject();
    for (std::size_t i = 0; i < later.size(); ++i) {
        if (i == 0 || later[i].key != later[i - 1].key) {
            if (i > 0) day.closeArray();
            day.key(later[i].key);
            day.openArray();
        }
        day.item();
        day.time(r, later[i].time);
    }
    day.closeArray();
    day.closeObject();
}

// The day's high and low waters: "tides": [{"time": ..., "tide": "high",
// "height": 6.18}, ...].
void writeTides(DayText& day, const DayRecord& r) {
    day.key("tides");
    if (r.tides.empty()) {
        day.value(Json::array());
        return;
    }
    day.openArray();
    for (const DayTide& tide : r.tides) {
        day.item();
        day.openObject();
        day.key("time");
        day.time(r, tide.time);
        day.key("tide");
        day.string(tide.high ? "high" : "low");
        day.key("height");
        day.value(Json(std::round(tide.height * 1000) / 1000));
        day.closeObject();
    }
    day.closeArray();
}

void writeDayObject(std::string& text, const DayRecord& r, bool withTides) {
    DayText day(text);
    day.openObject();
    day.key("date");
    day.string(isoDate(r));
    day.key("weekday");
    day.string(weekdayText(r));
    for (const RecordTime& event : eventTimes(r)) {
        day.key(event.key);
        day.time(r, event.time);
    }
    day.key("periods");
    day.openObject();
    for (const PeriodColumn& column : periodColumns) {
        const PeriodEvent* period = periodIn(r, column.slot);
        day.key(column.key);
        if (period == nullptr) {
            day.null();
            continue;
        }
        day.openObject();
        day.key("start");
        day.time(r, period->start);
        day.key("end");
        day.time(r, period->end);
        day.closeObject();
    }
    // The periods the slots have no room for (a third major of a day of 25
    // hours, a second in the same half of the day).
    day.key("more");
    day.openArray();
    for (const PeriodEvent& period : r.periods) {
        if (period.slot) continue;
        day.item();
        day.openObject();
        day.key("kind");
        day.string(periodKindText(period));
        day.key("start");
        day.time(r, period.start);
        day.key("end");
        day.time(r, period.end);
        day.closeObject();
    }
    day.closeArray();
    day.closeObject();
    const std::string_view mark = markText(r);
    day.key("mark");
    if (mark.empty())
        day.null();
    else
        day.string(mark);
    // Three decimals, as in the CSV.
    day.key("phase_fraction");
    day.value(Json(std::round(r.phaseFraction * 1000) / 1000));
    day.key("phase");
    day.string(r.phaseName);
    day.key("dst_in_effect");
    day.value(Json(r.dstInEffect));
    writeGlance(day, r);
    if (r.ownPlaceTimes) writeOwnPlaceMembers(day, r);
    if (withTides) writeTides(day, r);
    day.closeObject();
}

class JsonWriter final : public DayRecordWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace& place) override {
        // The document's head as the library writes it, up to the days.
        Json document{{"place", placeObject(place)}};
        withTides_ = place.tides.has_value();
        if (withTides_)
            document["tide_station"] = {
                {"station", place.tides->station}, {"unit", place.tides->unit}, {"datum", place.tides->datum}};
        document["days"] = Json::array();
        const std::string head = document.dump(indent);
        out_ << head.substr(0, head.rfind("[]") + 1);
        days_ = 0;
    }

    void day(const DayRecord& record) override {
        text_.assign(days_++ == 0 ? "\n    " : ",\n    ");
        writeDayObject(text_, record, withTides_);
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    }

    void end() override { out_ << (days_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    std::ostream& out_;
    long days_ = 0;
    bool withTides_ = false;
    std::string text_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> jsonWriter(std::ostream& out) { return std::make_unique<JsonWriter>(out); }

void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writeRecords(*jsonWriter(out), place, records);
}
