#include "app/serve/front_page.h"

#include <string_view>

#include "app/joined_text.h"
#include "app/serve/html_text.h"
#include "report/reader_words.h"

namespace {

constexpr std::string_view pageStyle = R"(
body { font-family: sans-serif; margin: 0 auto; max-width: 60em; padding: 0.5em; color: #111; }
h1 { font-size: 1.4em; }
form { display: flex; flex-wrap: wrap; gap: 0.5em; align-items: end; }
label { display: flex; flex-direction: column; font-size: 0.9em; }
input { font-size: 1em; padding: 0.3em; }
#chart svg { width: 100%; height: auto; }
.scroll { overflow-x: auto; }
table.days { border-collapse: collapse; font-size: 0.85em; white-space: nowrap; }
table.days th, table.days td { border-bottom: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }
input.link { width: 100%; box-sizing: border-box; }
#best pre { white-space: pre-wrap; font-size: 0.9em; }
)";

// The SVG document without its XML declaration, to stand in the page.
std::string_view svgElement(std::string_view document) {
    const std::size_t start = document.find("<svg");
    return start == std::string_view::npos ? std::string_view() : document.substr(start);
}

std::string field(std::string_view label, std::string_view name, std::string_view value, std::string_view extra) {
    std::string text = "<label>";
    text += label;
    text += " <input name=\"";
    text += name;
    text += "\" value=\"" + htmlEscaped(value) + "\"";
    text += extra;
    text += "></label>\n";
    return text;
}

}  // namespace

std::string frontPage(const PageForm& form, const std::optional<PageMonth>& month) {
    const std::string title = translated("Solunar periods");
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + readerLanguage() + "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    page += month ? title + ": " + htmlEscaped(month->placeName) : title;
    page += "</title>\n<style>";
    page += pageStyle;
    page += "</style>\n</head>\n<body>\n<h1>";
    page += month ? title + ": " + htmlEscaped(month->placeName) + ", " + htmlEscaped(month->monthTitle) : title;
    page += "</h1>\n<form method=\"get\" action=\"/\">\n";
    page += field(translated("Town"), "place", form.town, " placeholder=\"Duluth, MN\"");
    page += field(translated("or latitude"), "lat", form.latitude, " placeholder=\"46.78\" inputmode=\"decimal\" size=\"8\"");
    page += field(translated("longitude"), "lon", form.longitude, " placeholder=\"-92.10\" inputmode=\"decimal\" size=\"8\"");
    page += field(translated("Month"), "month", form.month, " type=\"month\" placeholder=\"2027-06\"");
    page += joined({"<button type=\"submit\">", translated("Show"), "</button>\n</form>\n"});
    if (month) {
        page += "<section id=\"chart\">\n";
        page += svgElement(month->chartSvg);
        page += joined({"\n</section>\n<section id=\"best\">\n<h2>", translated("Best days"), "</h2>\n<pre>"});
        page += htmlEscaped(month->bestDays);
        page += joined({"</pre>\n</section>\n<section id=\"subscribe\">\n<h2>", translated("Subscribe"), "</h2>\n<p>",
                        filledIn(translated("<a href=\"{1}\">Add the periods to your calendar</a> (13 months from this "
                                            "month, renewed by the calendar), or copy the link:"),
                                 {htmlEscaped(month->calendarLink)}),
                        "</p>\n<input class=\"link\" readonly value=\"", htmlEscaped(month->calendarUrl),
                        "\">\n</section>\n<section id=\"days\">\n<h2>", translated("Days"),
                        "</h2>\n<div class=\"scroll\">\n"});
        page += month->dayTable;
        page += "</div>\n</section>\n";
    } else {
        page += joined({"<p>",
                        translated("Give a town (\"Duluth, MN\", \"Paris, France\") or a position and a month to see "
                                   "its solunar periods, sun and moon times, and a calendar to subscribe to."),
                        "</p>\n"});
    }
    page += "</body>\n</html>\n";
    return page;
}
