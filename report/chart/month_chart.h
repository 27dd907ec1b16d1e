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

#include <cairo.h>

#include "report/chart/chart_heading.h"
#include "report/day_record.h"

// Draws the chart of `days` (one month's days, at most 31, in date order) in
// the box at the drawing's origin, with texts in `face`. A day without an
// event draws nothing for it.
void drawMonthChart(cairo_t* drawing, cairo_font_face_t* face, const ChartHeading& heading,
                    std::span<const DayRecord> days);
