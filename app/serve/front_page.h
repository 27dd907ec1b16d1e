// app/serve/front_page.h: the server's one web page: two small forms (a
// town, or a position; each with its month), then the month's chart, its
// best days, the subscription link to copy and the table of days; or, for a
// query it refuses, the reason above the forms and the towns it could mean.
// No script, nothing from elsewhere. On a phone the chart scales to the
// page's width and each day of the table stands as a card; printed, the forms
// go and the month takes at most two sheets (the chart, then the days); a
// dark scheme where the reader asks for one.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The form's fields as the query gave them (UTF-8, not yet escaped).
struct PageForm {
    std::string town;
    std::string latitude;
    std::string longitude;
    std::string month;  // YYYY-MM
    bool tides = false;  // the tides box ticked: tides=1
};

// What the page shows for a place.
struct PageMonth {
    std::string placeName;     // UTF-8
    std::string monthTitle;    // "June 2027"
    std::string chartSvg;      // the month chart, an SVG document
    std::string dayTable;      // the table of days, HTML (app/serve/day_table_html.h)
    std::string bestDays;      // the month's best days as lines of text (report/best_days.h), UTF-8
    std::string calendarLink;  // webcal://HOST/calendar.ics?...
    std::string calendarUrl;   // http://HOST/calendar.ics?...
};

// A query the page cannot show: its reason, and the towns a town query could
// mean, each a link to its month.
struct PageRefusal {
    std::string reason;  // one line, UTF-8
    struct Candidate {
        std::string town;  // UTF-8, as a town query takes it
        std::string link;  // a relative link ("?place=...&month=..."), not yet escaped
    };
    std::vector<Candidate> candidates;  // at most mostPageCandidates
    std::size_t moreCandidates = 0;     // those left out
};

// The most candidates a refusal links.
inline constexpr std::size_t mostPageCandidates = 20;

// The page: the form alone, with the month of a place, or with a refusal.
std::string frontPage(const PageForm& form, const std::optional<PageMonth>& month,
                      const std::optional<PageRefusal>& refusal = std::nullopt);
