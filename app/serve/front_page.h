// app/serve/front_page.h: the server's one web page: a small form (a town or
// a position, and a month), then the month's chart, its best days, the
// subscription link to copy and the table of days. No script, nothing from elsewhere; readable on
// a phone (the chart scales to the page's width, the table scrolls).
#pragma once

#include <optional>
#include <string>

// The form's fields as the query gave them (UTF-8, not yet escaped).
struct PageForm {
    std::string town;
    std::string latitude;
    std::string longitude;
    std::string month;  // YYYY-MM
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

// The page: the form alone, or with the month of a place.
std::string frontPage(const PageForm& form, const std::optional<PageMonth>& month);
