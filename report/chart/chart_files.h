// report/chart/chart_files.h: the month charts written as PNG, SVG or PDF.
//
// PNG and SVG hold one picture, so they take one month; the PDF takes any
// run and gives each month a page of its own. The bytes go to a stream that
// the caller opened (and renames into place when all went well).
#pragma once

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pdf/page_geometry.h"
#include "report/chart/month_chart.h"
#include "report/day_record.h"

// A chart that could not be made: no face to write its texts in, or the
// stream refused the bytes.
class ChartError : public std::runtime_error {
public:
    enum class Kind { noFont, writeFailed };
    ChartError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The run's days cut where the month changes, in their order.
std::vector<std::span<const DayRecord>> splitIntoMonths(std::span<const DayRecord> days);

// `place`'s heading with the month and year of `month`'s days.
ChartHeading headingForMonth(ChartHeading place, std::span<const DayRecord> month);

// One month's chart as a PNG image, pictureMargin around the box, at
// pngPixelsPerPoint pixels to the point. Throws ChartError.
void writeChartPng(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> month);

// One month's chart as an SVG picture in points. Throws ChartError.
void writeChartSvg(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> month);

// A PDF with one page of `paper` per month of `days`, the box centred on the
// sheet. Throws ChartError.
void writeChartPdf(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> days, Paper paper);
