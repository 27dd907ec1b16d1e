#include "app/output_formats.h"

#include <span>
#include <sstream>
#include <string>

#include "app/table_request.h"
#include "platform/pdf/printed_pdf.h"
#include "platform/pdf/printed_text.h"
#include "report/chart/chart_files.h"
#include "report/data_exports.h"

namespace {

std::string escpBytes(const RunOutput& run) { return run.printerBytes; }
std::string textLines(const RunOutput& run) { return printedText(run.printerBytes); }
std::string pdfPages(const RunOutput& run) { return printedPdf(run.printerBytes, paperNamed(run.paperSetting)); }

std::string csvRecords(const RunOutput& run) {
    std::ostringstream out;
    writeCsv(out, run.records);
    return out.str();
}

std::string jsonRecords(const RunOutput& run) {
    std::ostringstream out;
    writeJson(out, *run.place, run.records);
    return out.str();
}

std::string icsEvents(const RunOutput& run) {
    std::ostringstream out;
    writeICalendar(out, *run.place, run.records);
    return out.str();
}

ChartHeading chartHeadingOf(const ExportPlace& place) { return {place.name, place.position, 0, 0, place.accuracy}; }

// A chart the drawing could not make is an output that cannot be created.
template <class Draw>
std::string chartBytes(Draw draw) {
    std::ostringstream out;
    try {
        draw(out);
    } catch (const ChartError& error) {
        throw CommandFailure{exitCannotCreate, std::string("the chart cannot be drawn: ") + error.what()};
    }
    return out.str();
}

// A picture holds one month: a run over more is refused (the PDF chart gives
// each month a page).
std::span<const DayRecord> onlyMonth(const RunOutput& run, const std::string& format) {
    const auto months = splitIntoMonths(run.records);
    if (months.size() != 1)
        throw CommandFailure{exitUsage, "--format " + format +
                                            " draws one month: ask for the days of one month (such as --months 1)"
                                            " or use --format chart-pdf for a page per month"};
    return months.front();
}

std::string chartPng(const RunOutput& run) {
    const auto month = onlyMonth(run, "png");
    return chartBytes([&](std::ostream& out) { writeChartPng(out, chartHeadingOf(*run.place), month); });
}

std::string chartSvg(const RunOutput& run) {
    const auto month = onlyMonth(run, "svg");
    return chartBytes([&](std::ostream& out) { writeChartSvg(out, chartHeadingOf(*run.place), month); });
}

std::string chartPdf(const RunOutput& run) {
    return chartBytes(
        [&](std::ostream& out) { writeChartPdf(out, chartHeadingOf(*run.place), run.records, paperNamed(run.paperSetting)); });
}

// A new format is one more row.
constexpr OutputFormat formats[] = {
    {"text", "the printed tables as UTF-8 text lines", FormatSource::PrintedTables, true, textLines},
    {"escp", "the printer's bytes (ESC/P), as a printer run sends them", FormatSource::PrintedTables, false, escpBytes},
    {"pdf", "the printed pages as PDF", FormatSource::PrintedTables, false, pdfPages},
    {"csv", "one line of day results per day", FormatSource::DayRecords, false, csvRecords},
    {"json", "the day results as JSON", FormatSource::DayRecords, false, jsonRecords},
    {"ics", "the major and minor periods as iCalendar events", FormatSource::DayRecords, false, icsEvents},
    {"png", "one month's periods drawn as a chart, a PNG image", FormatSource::DayRecords, false, chartPng},
    {"svg", "one month's periods drawn as a chart, an SVG picture", FormatSource::DayRecords, false, chartSvg},
    {"chart-pdf", "the periods drawn as a chart, a PDF page per month", FormatSource::DayRecords, false, chartPdf},
};

}  // namespace

std::span<const OutputFormat> outputFormats() { return formats; }

const OutputFormat* findOutputFormat(std::string_view name) {
    for (const OutputFormat& format : formats)
        if (format.name == name) return &format;
    return nullptr;
}
