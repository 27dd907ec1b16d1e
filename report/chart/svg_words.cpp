/*
 * Edits an SVG document as a plain string, without parsing it. The texts become one group placed
 * before the last closing tag, and the title and description go right behind the opening tag.
 * Caller's strings pass through the escaping helper, and lengths and colour channels through the
 * number helper. A document lacking a tag is left without the part that belongs there.
 */
#include "report/chart/svg_words.h"

#include <cmath>
#include <cstdio>

namespace {

// Text as XML character data or an attribute's value.
std::string xmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A length with at most two decimals, as cairo writes its own.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    // "%.2f" always leaves a decimal point, which stops this loop: 12.50 becomes "12.5", and
    // 100.00 becomes "100." and then "100", never "1".
    std::string written = text;
    while (written.back() == '0') written.pop_back();
    if (written.back() == '.') written.pop_back();
    return written;
}

std::string_view anchorName(ChartText::Anchor anchor) {
    switch (anchor) {
    case ChartText::Anchor::middle: return "middle";
    case ChartText::Anchor::end: return "end";
    case ChartText::Anchor::start: break;
    }
    return "start";
}

std::string percent(double channel) { return number(channel * 100) + "%"; }

}  // namespace

std::string withWords(std::string svg, std::string_view title, std::string_view description,
                      std::span<const ChartText> texts, std::string_view face, ChartColour ink) {
    // The group carries face and colour once for all its texts; white-space:pre keeps runs of
    // blanks that SVG would otherwise collapse.
    std::string words = "<g style=\"font-family:" + xmlEscaped(face) + ";fill:rgb(" + percent(ink.red) + "," +
                        percent(ink.green) + "," + percent(ink.blue) + ");white-space:pre\">\n";
    for (const ChartText& text : texts) {
        if (text.text.empty()) continue;
        words += "<text x=\"" + number(text.x) + "\" y=\"" + number(text.baseline) + "\" font-size=\"" +
                 number(text.size) + "\"";
        // An SVG text without the attribute is anchored at its start.
        if (text.anchor != ChartText::Anchor::start)
            words += std::string(" text-anchor=\"").append(anchorName(text.anchor)) + "\"";
        words += ">" + xmlEscaped(text.text) + "</text>\n";
    }
    words += "</g>\n";
    const std::size_t closing = svg.rfind("</svg>");
    if (closing != std::string::npos) svg.insert(closing, words);

    const std::size_t opening = svg.find("<svg");
    // A missing opening tag carries npos through, so one test below covers both searches.
    const std::size_t openingEnd = opening == std::string::npos ? opening : svg.find('>', opening);
    if (openingEnd != std::string::npos)
        svg.insert(openingEnd + 1, "\n<title>" + xmlEscaped(title) + "</title>\n<desc>" + xmlEscaped(description) +
                                       "</desc>");
    return svg;
}
