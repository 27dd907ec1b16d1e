#include "app/serve/day_table_html.h"

#include <string>
#include <string_view>

#include "app/serve/html_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"

namespace {

// A cell with the label a phone's card shows before it.
std::string cell(std::string_view label, const std::string& content, std::string_view kind = {}) {
    std::string text = "<td";
    if (!kind.empty()) text.append(" class=\"").append(kind).append("\"");
    if (!label.empty()) text.append(" data-label=\"").append(label).append("\"");
    return text + ">" + content + "</td>";
}

std::string clockOrDash(const std::optional<int>& minutes) { return minutes ? clock24(*minutes) : "&ndash;"; }

// "Major a.m.": a period column's heading.
std::string periodHeading(const PeriodColumn& column) {
    return std::string(column.summary.substr(0, 5)) + (column.key.ends_with("am") ? " a.m." : " p.m.");
}

class DayTableHtmlWriter final : public DayRecordWriter {
public:
    explicit DayTableHtmlWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace&) override {
        out_ << "<table class=\"days\">\n<thead><tr><th>Day</th><th>Rating</th><th>Moon</th>";
        for (const PeriodColumn& column : periodColumns) out_ << "<th>" << periodHeading(column) << "</th>";
        out_ << "<th>Sunrise</th><th>Sunset</th><th>Moonrise</th><th>Moonset</th><th>Mark</th></tr></thead>\n<tbody>\n";
    }

    void day(const DayRecord& r) override {
        std::string row = "<tr><th>" + std::string(weekdayText(r)) + " " + isoDate(r) + "</th>";
        row += r.rating ? cell({}, ratingStars(*r.rating), "rating") : cell({}, "&ndash;", "rating");
        row += cell({}, htmlEscaped(r.phaseName) + " " + (r.glance.moon ? litPercent(r.glance.moon->litFraction) : std::string()),
                    "moon");
        for (const PeriodColumn& column : periodColumns) {
            const PeriodEvent* period = periodIn(r, column.slot);
            row += cell(periodHeading(column),
                        period ? clock24(period->start.minutes) + "&ndash;" + clock24(period->end.minutes) : "&ndash;");
        }
        row += cell("Sunrise", clockOrDash(r.sunrise)) + cell("Sunset", clockOrDash(r.sunset)) +
               cell("Moonrise", clockOrDash(r.moonrise)) + cell("Moonset", clockOrDash(r.moonset));
        const std::string_view mark = markText(r);
        row += mark.empty() ? std::string("<td></td>") : cell({}, htmlEscaped(mark), "mark");
        out_ << row << "</tr>\n";
    }

    void end() override { out_ << "</tbody>\n</table>\n"; }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out) { return std::make_unique<DayTableHtmlWriter>(out); }
