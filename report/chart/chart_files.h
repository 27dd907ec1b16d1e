// report/chart/chart_files.h: the month charts written as PNG, SVG or PDF.
//
// PNG and SVG hold one picture, so they take one month; the PDF takes any
// run and gives each month a page of its own. The bytes go to a stream that
// the caller opened (and renames into place when all went well).
#pragma once

#include <memory>
#include <ostream>
#include <string_view>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pdf/page_geometry.h"
#include "report/chart/month_chart.h"
#include "platform/pdf/printer_font.h"
#include "report/data_exports.h"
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

// One month's chart as an SVG picture in points, its texts as words (<text>)
// with a <title> (the place and the month) and a <desc>. Throws ChartError.
void writeChartSvg(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> month);

// A PDF with one page of `paper` per month of `days`, the box centred on the
// sheet. Throws ChartError.
void writeChartPdf(std::ostream& out, const ChartHeading& place, std::span<const DayRecord> days, Paper paper);

// The same PDF written a month at a time: each page is drawn and handed to
// the stream as its month is added. Throws ChartError.
class ChartPdfPages {
public:
    ChartPdfPages(std::ostream& out, const ChartHeading& place, Paper paper);
    ~ChartPdfPages();
    ChartPdfPages(const ChartPdfPages&) = delete;
    ChartPdfPages& operator=(const ChartPdfPages&) = delete;

    // The next month's page.
    void addMonth(std::span<const DayRecord> month);
    // The end of the document.
    void finish();

private:
    std::ostream& out_;
    ChartHeading place_;
    FontFace face_;
    PageGeometry sheet_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* drawing_ = nullptr;
};

// The charts as writers of day records (report/data_exports.h): `format` is
// "png" or "svg" (one month, drawn at its end) or "chart-pdf" (a page per
// month, drawn as each month ends); the heading comes from the place given
// at the start.
std::unique_ptr<DayRecordWriter> chartWriter(std::ostream& out, std::string_view format, Paper paper);
