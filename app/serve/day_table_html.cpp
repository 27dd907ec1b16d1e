#include "app/serve/day_table_html.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/serve/html_text.h"
#include "report/export_fields.h"
#include "report/glance_texts.h"

namespace {

constexpr int minutesPerDay = 1440;

std::string timeCell(const std::optional<int>& minutes) {
    return minutes ? "<td>" + clockOfMinutes(*minutes) + "</td>" : std::string("<td>&ndash;</td>");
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
            const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
            row += span ? "<td>" + clockOfMinutes(span->startMinutes) + "&ndash;" + clockOfMinutes(span->endMinutes) + "</td>"
                        : std::string("<td>&ndash;</td>");
        }
        char lit[16];
        std::snprintf(lit, sizeof lit, " %d%%", static_cast<int>(std::lround(r.illuminatedFraction * 100)));
        row += "<td>" + htmlEscaped(r.phaseName) + lit + "</td><td>" + htmlEscaped(markText(r)) + "</td>";
        row += r.rating ? "<td>" + ratingStars(*r.rating) + "</td></tr>\n" : std::string("<td>&ndash;</td></tr>\n");
        out_ << row;
    }

    void end() override { out_ << "</tbody>\n</table>\n"; }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out) { return std::make_unique<DayTableHtmlWriter>(out); }

std::string clockOfMinutes(int minutes) {
    const int onClock = ((minutes % minutesPerDay) + minutesPerDay) % minutesPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", onClock / 60, onClock % 60);
    return text;
}
