#include "app/serve/front_page.h"

#include <string_view>

#include "app/places/joined_text.h"
#include "app/serve/html_text.h"
#include "report/reader_words.h"

namespace {

constexpr std::string_view pageStyle = R"(
:root { color-scheme: light dark; }
body { font-family: sans-serif; margin: 0 auto; max-width: 60em; padding: 0.5em; color: #111; background: #fff; }
h1 { font-size: 1.4em; }
.forms { display: flex; flex-wrap: wrap; gap: 0.5em 1.5em; }
form { display: flex; flex-wrap: wrap; gap: 0.5em; align-items: end; }
label { display: flex; flex-direction: column; font-size: 0.9em; }
input { font-size: 1em; padding: 0.3em; }
.refusal { border-left: 0.3em solid #b00; padding: 0.3em 0.6em; background: #fee; }
.candidates { columns: 18em; }
#chart svg { width: 100%; height: auto; max-height: 100vh; }
table.days { border-collapse: collapse; font-size: 0.85em; white-space: nowrap; }
table.days th, table.days td { border-bottom: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }
table.days td.rating { color: #a60; letter-spacing: 0.05em; }
input.link { width: 100%; box-sizing: border-box; }
#best pre { white-space: pre-wrap; font-size: 0.9em; }
@media (max-width: 40em) {
  table.days, table.days tbody { display: block; }
  table.days thead { display: none; }
  table.days tr { display: flex; flex-wrap: wrap; gap: 0 0.8em; border: 1px solid #ccc; border-radius: 0.4em;
                  margin: 0 0 0.5em; padding: 0.3em 0.5em; }
  table.days th, table.days td { display: block; border: none; padding: 0.1em 0; }
  table.days td[data-label]::before { content: attr(data-label) " "; color: #666; font-size: 0.85em; }
  table.days td.rating { font-size: 1.2em; }
}
@media (prefers-color-scheme: dark) {
  body { color: #e8e8e8; background: #16181c; }
  a { color: #8cf; }
  input, button { color: #e8e8e8; background: #262a30; border: 1px solid #555; }
  .refusal { background: #3a1818; border-color: #e55; }
  table.days th, table.days td, table.days tr { border-color: #444; }
  table.days td.rating { color: #fc6; }
  table.days td[data-label]::before { color: #999; }
}
@media print {
  body { max-width: none; margin: 0; padding: 0; color: #000; background: #fff; }
  .forms, #subscribe, .intro { display: none; }
  h1 { font-size: 12pt; margin: 0 0 0.3em; }
  h2 { font-size: 10pt; margin: 0.4em 0 0.2em; }
  #chart { break-after: page; }
  #chart svg { display: block; width: 100%; height: auto; max-height: 23cm; }
  #best pre { font-size: 8pt; margin: 0; }
  table.days { width: 100%; font-size: 7pt; }
  table.days th, table.days td { padding: 0.1em 0.3em; border-color: #999; }
  table.days td.mark { white-space: normal; }
  table.days tr { break-inside: avoid; }
  table.days td.rating { color: #000; }
}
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

// One form of its own for a town and one for a position: each sends its own
// fields, so the one a user fills is the place asked for.
std::string forms(const PageForm& form) {
    // The month, and the box that adds the tides (tides=1) to the page.
    const std::string month =
        field(translated("Month"), "month", form.month, " type=\"month\" placeholder=\"2027-06\"") +
        "<label><input type=\"checkbox\" name=\"tides\" value=\"1\"" + (form.tides ? " checked" : "") +
        "> Tides</label>\n";
    std::string text = "<div class=\"forms\">\n<form method=\"get\" action=\"/\" class=\"town\">\n";
    text += field(translated("Town"), "place", form.town, " placeholder=\"Duluth, MN\"");
    text += month;
    const std::string show = joined({"<button type=\"submit\">", translated("Show"), "</button>\n</form>\n"});
    text += show + "<form method=\"get\" action=\"/\" class=\"position\">\n";
    text += field(translated("or latitude"), "lat", form.latitude, " placeholder=\"46.78\" inputmode=\"decimal\" size=\"8\"");
    text += field(translated("longitude"), "lon", form.longitude, " placeholder=\"-92.10\" inputmode=\"decimal\" size=\"8\"");
    text += month;
    text += show + "</div>\n";
    return text;
}

std::string refusalText(const PageRefusal& refusal) {
    std::string text = "<p class=\"refusal\" role=\"alert\">" + htmlEscaped(refusal.reason) + "</p>\n";
    if (refusal.candidates.empty()) return text;
    text += joined({"<p>", translated("Did you mean:"), "</p>\n<ul class=\"candidates\">\n"});
    for (const PageRefusal::Candidate& candidate : refusal.candidates)
        text += "<li><a href=\"" + htmlEscaped(candidate.link) + "\">" + htmlEscaped(candidate.town) + "</a></li>\n";
    text += "</ul>\n";
    if (refusal.moreCandidates > 0)
        text += "<p>" +
                filledIn(translated("and {1} more; add the state or the country after a comma to find yours."),
                         {std::to_string(refusal.moreCandidates)}) +
                "</p>\n";
    return text;
}

std::string monthText(const PageMonth& month) {
    std::string text = "<section id=\"chart\">\n";
    text += svgElement(month.chartSvg);
    text += joined({"\n</section>\n<section id=\"best\">\n<h2>", translated("Best days"), "</h2>\n<pre>"});
    text += htmlEscaped(month.bestDays);
    text += joined({"</pre>\n</section>\n<section id=\"subscribe\">\n<h2>", translated("Subscribe"), "</h2>\n<p>",
                    filledIn(translated("<a href=\"{1}\">Add the periods to your calendar</a> (13 months from this "
                                        "month, renewed by the calendar), or copy the link:"),
                             {htmlEscaped(month.calendarLink)}),
                    "</p>\n<input class=\"link\" readonly value=\"", htmlEscaped(month.calendarUrl),
                    "\">\n</section>\n<section id=\"days\">\n<h2>", translated("Days"), "</h2>\n"});
    text += month.dayTable;
    text += "</section>\n";
    return text;
}

}  // namespace

std::string frontPage(const PageForm& form, const std::optional<PageMonth>& month,
                      const std::optional<PageRefusal>& refusal) {
    const std::string title = translated("Solunar periods");
    const std::string heading = month ? title + ": " + htmlEscaped(month->placeName) : title;
    std::string page = "<!DOCTYPE html>\n<html lang=\"" + readerLanguage() + "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
    page += heading;
    page += "</title>\n<style>";
    page += pageStyle;
    page += "</style>\n</head>\n<body>\n<h1>";
    page += month ? heading + ", " + htmlEscaped(month->monthTitle) : heading;
    page += "</h1>\n";
    if (refusal) page += refusalText(*refusal);
    page += forms(form);
    if (month)
        page += monthText(*month);
    else if (!refusal)
        page += joined({"<p class=\"intro\">",
                        translated("Give a town (\"Duluth, MN\", \"Paris, France\") or a position and a month to see "
                                   "its solunar periods, sun and moon times, and a calendar to subscribe to."),
                        "</p>\n"});
    page += "</body>\n</html>\n";
    return page;
}
