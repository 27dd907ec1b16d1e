// report/chart/month_chart.h: one month of day results drawn as a chart.
//
// One row per day (date, weekday, the day's mark), across it the 24 hours of
// the local clock: night shaded from sunset to sunrise, the moon's time above
// the horizon as a thin line, each major period as a bold two-hour bar and
// each minor period as a lighter one-hour bar, centred on the tables' times.
// Positions are those of report/chart/chart_layout.h, colours those of
// report/chart/chart_palette.h.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <cairo.h>

#include "report/chart/chart_heading.h"
#include "report/day_record.h"

// "June 2027": the heading's month as the chart's title writes it.
std::string chartMonthTitle(const ChartHeading& heading);

// One text of the chart kept as words rather than drawn: where it stands on
// the drawing's surface (its device units: points for an SVG picture).
struct ChartText {
    enum class Anchor { start, middle, end };
    std::string text;  // UTF-8
    double x = 0;         // the anchor's position
    double baseline = 0;  // downwards
    double size = 0;      // the face's size
    Anchor anchor = Anchor::start;
};

// Draws the chart of `days` (one month's days, at most 31, in date order) in
// the box at the drawing's origin, with texts in `face`. A day without an
// event draws nothing for it. With `texts`, the texts are not drawn but
// added to it, in the order they would have been drawn.
void drawMonthChart(cairo_t* drawing, cairo_font_face_t* face, const ChartHeading& heading,
                    std::span<const DayRecord> days, std::vector<ChartText>* texts = nullptr);
