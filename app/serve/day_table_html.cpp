#include "app/serve/day_table_html.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/serve/html_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/reader_words.h"

namespace {

// A cell with the label a phone's card shows before it.
std::string cell(std::string_view label, const std::string& content, std::string_view kind = {}) {
    std::string text = "<td";
    if (!kind.empty()) text.append(" class=\"").append(kind).append("\"");
    if (!label.empty()) text.append(" data-label=\"").append(label).append("\"");
    return text + ">" + content + "</td>";
}

std::string clockOrDash(const std::optional<int>& minutes) { return minutes ? clockWords(*minutes) : "&ndash;"; }

std::string pageSpan(const PeriodEvent& period) {
    return shortClock(period.start.minutes) + "&ndash;" + clockWords(period.end.minutes);
}

// The slot a period would take if its kind's slot in its half of the day
// were free.
PeriodSlot halfOf(const PeriodEvent& period) {
    const bool afternoon = period.centre.minutes >= 720;
    if (period.major) return afternoon ? PeriodSlot::MajorPm : PeriodSlot::MajorAm;
    return afternoon ? PeriodSlot::MinorPm : PeriodSlot::MinorAm;
}

// A slot's cell: its period, then every period of its kind and half of the
// day that no slot takes (a third major of a 25-hour day), so that the page
// lists each of the day's periods.
std::string slotWords(const DayRecord& r, PeriodSlot slot) {
    const PeriodEvent* period = periodIn(r, slot);
    std::string text = period ? pageSpan(*period) : "&ndash;";
    for (const PeriodEvent& more : r.periods)
        if (!more.slot && halfOf(more) == slot) text += "<br>+ " + pageSpan(more);
    return text;
}

// "Major a.m.": a period column's heading.
std::string periodHeading(const PeriodColumn& column) {
    const bool morning = column.key.ends_with("am");
    if (column.key.starts_with("major")) return morning ? translated("Major a.m.") : translated("Major p.m.");
    return morning ? translated("Minor a.m.") : translated("Minor p.m.");
}

// One of the texts of `known` (the tables' phase names, the data's marks) in
// the reader's language; a text none of them is stays.
std::string knownWords(std::string_view text, std::initializer_list<const char*> known) {
    for (const char* message : known)
        if (text == message) return translated(message);
    return std::string(text);
}

std::string phaseWords(const std::string& tablesPhase) {
    return knownWords(tablesPhase, {translatable("New Moon"), translatable("Full Moon"), translatable("First Quarter"),
                                    translatable("Last Quarter"), translatable("Waxing Crescent"),
                                    translatable("Waxing Gibbous"), translatable("Waning Gibbous"),
                                    translatable("Waning Crescent")});
}

std::string markWords(std::string_view mark) {
    return knownWords(mark, {translatable("daylight-saving change"), translatable("full moon"),
                             translatable("new moon"), translatable("peak day")});
}

// "high 5:42 a.m. 3.9, low 11:58 a.m. -0.4" on the reader's clock, escaped.
std::string tideWords(const std::vector<DayTide>& tides) {
    if (tides.empty()) return "&ndash;";
    std::string text;
    for (const DayTide& tide : tides) {
        char height[32];
        std::snprintf(height, sizeof height, " %.1f", tide.height);
        text.append(text.empty() ? "" : ", ").append(tide.high ? "high " : "low ").append(clockWords(tide.time.minutes));
        text.append(height);
    }
    return htmlEscaped(text);
}

class DayTableHtmlWriter final : public DayRecordWriter {
public:
    explicit DayTableHtmlWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace& place) override {
        tides_ = place.tides;
        out_ << "<table class=\"days\">\n<thead><tr>";
        for (const char* heading : {translatable("Day"), translatable("Rating"), translatable("Moon")})
            out_ << "<th>" << translated(heading) << "</th>";
        for (const PeriodColumn& column : periodColumns) out_ << "<th>" << periodHeading(column) << "</th>";
        for (const char* heading : {translatable("Sunrise"), translatable("Sunset"), translatable("Moonrise"),
                                    translatable("Moonset"), translatable("Mark")})
            out_ << "<th>" << translated(heading) << "</th>";
        if (tides_)
            out_ << "<th title=\"" << htmlEscaped(tideHeading()) << "\">" << htmlEscaped("Tides, " + tides_->unit)
                 << "</th>";
        out_ << "</tr></thead>\n<tbody>\n";
    }

    void day(const DayRecord& r) override {
        std::string row = "<tr><th>" + dayWords(r) + "</th>";
        row += r.rating ? cell({}, ratingStars(*r.rating), "rating") : cell({}, "&ndash;", "rating");
        row += cell({}, htmlEscaped(phaseWords(r.phaseName)) + " " + (r.glance.moon ? litPercent(r.glance.moon->litFraction) : std::string()),
                    "moon");
        for (const PeriodColumn& column : periodColumns)
            row += cell(periodHeading(column), slotWords(r, column.slot));
        row += cell(translated("Sunrise"), clockOrDash(r.sunrise)) + cell(translated("Sunset"), clockOrDash(r.sunset)) +
               cell(translated("Moonrise"), clockOrDash(r.moonrise)) + cell(translated("Moonset"), clockOrDash(r.moonset));
        const std::string_view mark = markText(r);
        row += mark.empty() ? std::string("<td></td>") : cell({}, htmlEscaped(markWords(mark)), "mark");
        if (tides_) row += cell(htmlEscaped("Tides, " + tides_->unit), tideWords(r.tides), "tides");
        out_ << row << "</tr>\n";
    }

    void end() override { out_ << "</tbody>\n</table>\n"; }

private:
    // "Tides in ft above Mean Lower Low Water at STATION, 0.8 km"
    std::string tideHeading() const {
        return "Tides in " + tides_->unit + " above " + tides_->datum + " at " + tides_->station;
    }

    std::ostream& out_;
    std::optional<TideHeading> tides_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out) { return std::make_unique<DayTableHtmlWriter>(out); }
