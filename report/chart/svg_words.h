// report/chart/svg_words.h: an SVG picture of cairo's given its texts as
// words (<text> elements a reader can select, find and read aloud) and a
// title and a description for those who cannot see it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/chart/chart_palette.h"
#include "report/chart/month_chart.h"

// `svg` (a document cairo wrote, in points) with <title> and <desc> first in
// its <svg> element and `texts` in `face` (a CSS font-family list) and `ink`
// last, above everything drawn. All texts UTF-8; they are escaped here.
std::string withWords(std::string svg, std::string_view title, std::string_view description,
                      std::span<const ChartText> texts, std::string_view face, ChartColour ink);
