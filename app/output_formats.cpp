#include "app/output_formats.h"

#include <sstream>

#include "platform/pdf/printed_pdf.h"
#include "platform/pdf/printed_text.h"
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

// A new format is one more row.
constexpr OutputFormat formats[] = {
    {"text", "the printed tables as UTF-8 text lines", FormatSource::PrintedTables, true, textLines},
    {"escp", "the printer's bytes (ESC/P), as a printer run sends them", FormatSource::PrintedTables, false, escpBytes},
    {"pdf", "the printed pages as PDF", FormatSource::PrintedTables, false, pdfPages},
    {"csv", "one line of day results per day", FormatSource::DayRecords, false, csvRecords},
    {"json", "the day results as JSON", FormatSource::DayRecords, false, jsonRecords},
    {"ics", "the major and minor periods as iCalendar events", FormatSource::DayRecords, false, icsEvents},
};

}  // namespace

std::span<const OutputFormat> outputFormats() { return formats; }

const OutputFormat* findOutputFormat(std::string_view name) {
    for (const OutputFormat& format : formats)
        if (format.name == name) return &format;
    return nullptr;
}
