#include "app/serve/day_table_html.h"

#include <string>

#include "app/serve/html_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"

namespace {

std::string timeCell(const std::optional<int>& minutes) {
    return minutes ? "<td>" + clock24(*minutes) + "</td>" : std::string("<td>&ndash;</td>");
}

class DayTableHtmlWriter final : public DayRecordWriter {
public:
    explicit DayTableHtmlWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace&) override {
        out_ << "<table class=\"days\">\n<thead><tr><th>Day</th><th>Sunrise</th><th>Sunset</th><th>Moonrise</th>"
                "<th>Moonset</th>";
        for (const PeriodColumn& column : periodColumns)
            out_ << "<th>" << column.summary.substr(0, 5) << (column.key.ends_with("am") ? " a.m." : " p.m.") << "</th>";
        out_ << "<th>Moon</th><th>Mark</th><th>Rating</th></tr></thead>\n<tbody>\n";
    }

    void day(const DayRecord& r) override {
        std::string row = "<tr><th>" + std::string(weekdayText(r)) + " " + isoDate(r) + "</th>";
        row += timeCell(r.sunrise) + timeCell(r.sunset) + timeCell(r.moonrise) + timeCell(r.moonset);
        for (const PeriodColumn& column : periodColumns) {
            const PeriodEvent* period = periodIn(r, column.slot);
            row += period ? "<td>" + clock24(period->start.minutes) + "&ndash;" + clock24(period->end.minutes) + "</td>"
                        : std::string("<td>&ndash;</td>");
        }
        row += "<td>" + htmlEscaped(r.phaseName) + " " + (r.glance.moon ? litPercent(r.glance.moon->litFraction) : std::string()) + "</td><td>" + htmlEscaped(markText(r)) + "</td>";
        row += r.rating ? "<td>" + ratingStars(*r.rating) + "</td></tr>\n" : std::string("<td>&ndash;</td></tr>\n");
        out_ << row;
    }

    void end() override { out_ << "</tbody>\n</table>\n"; }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out) { return std::make_unique<DayTableHtmlWriter>(out); }
