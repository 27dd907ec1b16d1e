#include "app/serve/day_table_html.h"

#include <string>

#include "app/serve/html_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/reader_words.h"

namespace {

std::string timeCell(const std::optional<int>& minutes) {
    return minutes ? "<td>" + clockWords(*minutes) + "</td>" : std::string("<td>&ndash;</td>");
}

// A period column's heading: "Minor a.m.", "Major p.m.".
std::string periodHeading(const PeriodColumn& column) {
    const bool morning = column.key.ends_with("am");
    if (column.key.starts_with("major")) return morning ? translated("Major a.m.") : translated("Major p.m.");
    return morning ? translated("Minor a.m.") : translated("Minor p.m.");
}

class DayTableHtmlWriter final : public DayRecordWriter {
public:
    explicit DayTableHtmlWriter(std::ostream& out) : out_(out) {}

    void begin(const ExportPlace&) override {
        out_ << "<table class=\"days\">\n<thead><tr>";
        for (const char* heading : {translatable("Day"), translatable("Sunrise"), translatable("Sunset"),
                                    translatable("Moonrise"), translatable("Moonset")})
            out_ << "<th>" << translated(heading) << "</th>";
        for (const PeriodColumn& column : periodColumns)
            out_ << "<th>" << periodHeading(column) << "</th>";
        for (const char* heading : {translatable("Moon"), translatable("Mark"), translatable("Rating")})
            out_ << "<th>" << translated(heading) << "</th>";
        out_ << "</tr></thead>\n<tbody>\n";
    }

    void day(const DayRecord& r) override {
        std::string row = "<tr><th>" + dayWords(r) + "</th>";
        row += timeCell(r.sunrise) + timeCell(r.sunset) + timeCell(r.moonrise) + timeCell(r.moonset);
        for (const PeriodColumn& column : periodColumns) {
            const PeriodEvent* period = periodIn(r, column.slot);
            row += period ? "<td>" + shortClock(period->start.minutes) + "&ndash;" + clockWords(period->end.minutes) + "</td>"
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
