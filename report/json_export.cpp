// report/json_export.cpp: day records as JSON, one day object at a time.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/data_exports.h"
#include "report/day_time_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/json_place.h"

namespace {

using Json = nlohmann::ordered_json;

// The indentation of the whole document: two blanks a level.
constexpr int indent = 2;

// A day object written as the whole document's dump with two blanks a level
// shows it two levels deep, each value written by the library. The text is
// gathered in a buffer and appended to the string a buffer at a time, the
// rest by finish().
class DayText {
public:
    DayText(std::string& text, const DayRecord& record) : text_(text), times_(record) {}

    // The string holds all the text written.
    void finish() { flush(); }

    // `"key": ` on a line of its own at the current depth, after a comma when
    // a member came before it.
    void key(std::string_view name) {
        char* at = room(name.size() + blanks() + blankRun + 6);
        if (!first_) *at++ = ',';
        first_ = false;
        *at++ = '\n';
        at = putBlanks(at);
        *at++ = '"';
        at = put(at, name);
        *at++ = '"';
        *at++ = ':';
        *at++ = ' ';
        done(at);
    }
    void openObject() {
        append("{");
        ++depth_;
        first_ = true;
    }
    void closeObject() {
        --depth_;
        char* at = room(blanks() + blankRun + 2);
        *at++ = '\n';
        at = putBlanks(at);
        *at++ = '}';
        done(at);
        first_ = false;
    }
    // A string as the library writes it: quoted, escaped where it must be.
    void string(std::string_view value) {
        // One pass over the characters: a quote, a backslash or a control
        // character is escaped.
        if (std::none_of(value.begin(), value.end(), [](char c) {
                return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
            })) {
            char* at = room(value.size() + 2);
            *at++ = '"';
            at = put(at, value);
            *at++ = '"';
            done(at);
        } else {
            append(Json(std::string(value)).dump());
        }
    }
    void null() { append("null"); }
    void value(const Json& value) { append(value.dump()); }
    // A whole number and true or false, as the library writes them.
    void integer(long value) {
        constexpr std::size_t longest = 20;  // "-9223372036854775808"
        char* at = room(longest);
        done(std::to_chars(at, at + longest, value).ptr);
    }
    void boolean(bool value) { append(value ? "true" : "false"); }
    // A value that std::round(x * 1000) / 1000 gave, as the library writes it.
    void thousandths(double value) {
        const std::string* text = thousandthsText(value);
        if (text != nullptr)
            append(*text);
        else
            append(Json(value).dump());
    }
    // The record's date as a string.
    void date() { string(times_.date()); }
    // A time of the day as a string (its characters need no escape).
    void time(const DayRecord&, const std::optional<ClockMinute>& time) {
        if (!time) return null();
        char* at = room(isoLocalTimeChars + 2);
        *at++ = '"';
        at = times_.put(at, *time);
        *at++ = '"';
        done(at);
    }
    // `[` and `]` around values written on one line each, as the library's
    // dump indents an array.
    void openArray() {
        append("[");
        ++depth_;
        first_ = true;
    }
    void item() {
        char* at = room(blanks() + blankRun + 2);
        if (!first_) *at++ = ',';
        first_ = false;
        *at++ = '\n';
        done(putBlanks(at));
    }
    // An empty array closes on its line ("[]"), as the library writes it.
    void closeArray() {
        --depth_;
        char* at = room(blanks() + blankRun + 2);
        if (!first_) {
            *at++ = '\n';
            at = putBlanks(at);
        }
        *at++ = ']';
        done(at);
        first_ = false;
    }

private:
    // How many blanks indent a line at the current depth, and those blanks
    // written at `at`.
    std::size_t blanks() const { return static_cast<std::size_t>(depth_ * indent); }
    // The room asked for a line holds blankRun characters more, so that the
    // blanks of the shallow lines (all of a day's) go in one copy of a fixed
    // length, the characters after them written over the rest.
    static constexpr std::size_t blankRun = 16;
    char* putBlanks(char* at) const {
        static constexpr char run[blankRun + 1] = "                ";
        if (blanks() <= blankRun)
            std::memcpy(at, run, blankRun);
        else
            std::memset(at, ' ', blanks());
        return at + blanks();
    }

    // Where the next `count` characters go: in the buffer, emptied into the
    // string first where it has too little room left, or in a scratch of
    // their own for more than the buffer holds.
    char* room(std::size_t count) {
        if (static_cast<std::size_t>(buffer_.end() - at_) >= count) return at_;
        flush();
        if (count <= buffer_.size()) return at_;
        large_.resize(count);
        return large_.data();
    }
    // The characters up to `end` written where room() gave.
    void done(const char* end) {
        if (end >= buffer_.data() && end <= buffer_.data() + buffer_.size()) {
            at_ = buffer_.data() + (end - buffer_.data());
            return;
        }
        text_.append(large_.data(), static_cast<std::size_t>(end - large_.data()));
    }
    void flush() {
        text_.append(buffer_.data(), at_);
        at_ = buffer_.data();
    }
    static char* put(char* at, std::string_view characters) {
        std::memcpy(at, characters.data(), characters.size());
        return at + characters.size();
    }
    void append(std::string_view characters) { done(put(room(characters.size()), characters)); }

    // The library's text of std::round(x * 1000) / 1000 for the thousandths
    // 0 .. 1 (the fractions of the moon), none for the rest.
    static const std::string* thousandthsText(double value) {
        static const std::array<std::string, 1001> texts = [] {
            std::array<std::string, 1001> all;
            for (std::size_t k = 0; k < all.size(); ++k) all[k] = Json(static_cast<double>(k) / 1000).dump();
            return all;
        }();
        const double scaled = value * 1000;
        if (scaled >= 0 && scaled <= 1000 && !std::signbit(value)) {
            const double whole = std::round(scaled);
            if (whole / 1000 == value) return &texts[static_cast<std::size_t>(whole)];
        }
        return nullptr;
    }

    std::string& text_;
    const DayTimeText times_;
    std::array<char, 2048> buffer_;
    char* at_ = buffer_.data();
    std::string large_;  // a piece longer than the buffer (a long station name)
    int depth_ = 2;      // the day objects stand in the document's "days" array
    bool first_ = true;
};

// The rating, twilight and the moon: null where the day or the run has none.
void writeGlance(DayText& day, const DayRecord& r) {
    day.key("rating");
    if (r.rating)
        day.integer(*r.rating);
    else
        day.null();
    struct Twilight {
        std::string_view dawnKey, duskKey;
        const std::optional<TwilightTimes>* times;
    };
    const Twilight twilights[] = {{"civil_dawn", "civil_dusk", &r.glance.civil},
                                  {"nautical_dawn", "nautical_dusk", &r.glance.nautical}};
    for (const Twilight& twilight : twilights) {
        const std::optional<TwilightTimes>& times = *twilight.times;
        day.key(twilight.dawnKey);
        day.time(r, times ? times->dawn : std::nullopt);
        day.key(twilight.duskKey);
        day.time(r, times ? times->dusk : std::nullopt);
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
    if (moon)
        day.thousandths(std::round(moon->litFraction * 1000) / 1000);
    else
        day.null();
    day.key("moon_distance_km");
    if (moon)
        day.integer(std::lround(moon->distanceKm));
    else
        day.null();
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
    DayText day(text, r);
    day.openObject();
    day.key("date");
    day.date();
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
    day.thousandths(std::round(r.phaseFraction * 1000) / 1000);
    day.key("phase");
    day.string(r.phaseName);
    day.key("dst_in_effect");
    day.boolean(r.dstInEffect);
    writeGlance(day, r);
    if (r.ownPlaceTimes) writeOwnPlaceMembers(day, r);
    if (withTides) writeTides(day, r);
    day.closeObject();
    day.finish();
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
