#include "app/run_output.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/plan_days.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "platform/output_file.h"
#include "platform/output_sink.h"
#include "platform/reader_language.h"
#include "platform/pdf/pdf_destination.h"
#include "platform/pdf/printed_text.h"
#include "platform/pdf/printer_font.h"
#include "platform/scratch_file.h"
#include "platform/unattended_platform.h"
#include "report/chart/chart_files.h"
#include "report/data_exports.h"
#include "report/day_loop.h"
#include "session/session.h"
#include "ui/run_hooks.h"

namespace {

// A new format is one more row, and one more branch where its writer is made.
// The glance each data format shows: twilight and the moon, or (the calendar)
// the moon alone.
constexpr GlanceParts noGlance{false, false};
constexpr GlanceParts wholeGlance{true, true};
constexpr GlanceParts moonGlance{false, true};

constexpr OutputFormat formats[] = {
    {"text", translatable("the printed tables as UTF-8 text lines"), FormatSource::PrintedTables, true, false, noGlance},
    {"escp", translatable("the printer's bytes (ESC/P), as a printer run sends them"), FormatSource::PrintedTables, false, false,
     noGlance},
    {"pdf", translatable("the printed pages as PDF"), FormatSource::PrintedTables, false, false, noGlance},
    {"csv", translatable("one line of day results per day"), FormatSource::DayRecords, false, false, wholeGlance},
    {"json", translatable("the day results as JSON"), FormatSource::DayRecords, false, false, wholeGlance},
    {"ics", translatable("the major and minor periods and the moon's phases as iCalendar events"), FormatSource::DayRecords, false,
     false, moonGlance},
    {"png", translatable("one month's periods drawn as a chart, a PNG image"), FormatSource::DayRecords, false, true, wholeGlance},
    {"svg", translatable("one month's periods drawn as a chart, an SVG picture"), FormatSource::DayRecords, false, true, wholeGlance},
    {"chart-pdf", translatable("the periods drawn as a chart, a PDF page per month"), FormatSource::DayRecords, false, false,
     wholeGlance},
};

// Where the printed bytes of a run go, as they are sent.
class PrintedSink {
public:
    virtual ~PrintedSink() = default;
    virtual void take(std::string_view bytes) = 0;
    // After the run's last byte.
    virtual void finish() = 0;
};

class EscpSink final : public PrintedSink {
public:
    explicit EscpSink(OutputSink& out) : out_(out) {}
    void take(std::string_view bytes) override { out_.write(bytes); }
    void finish() override {}

private:
    OutputSink& out_;
};

class TextSink final : public PrintedSink {
public:
    explicit TextSink(OutputSink& out) : text_([&out](std::string_view sheet) { out.write(sheet); }) {}
    void take(std::string_view bytes) override { text_.read(bytes); }
    void finish() override { text_.finish(); }

private:
    PrintedTextWriter text_;
};

// Why the PDF pages cannot be made: the destination's reason (a missing face,
// no room for a temporary file), else its error number.
std::string pdfFailureMessage(const DeviceError& error) {
    if (!error.reason.empty()) return "the PDF pages cannot be made: " + error.reason;
    return "the PDF pages cannot be made (error " + std::to_string(error.number) + ")";
}

// The PDF destination draws its pages into the output's temporary file, or,
// for standard output and devices, into a scratch file copied there at the end.
class PdfSink final : public PrintedSink {
public:
    PdfSink(OutputSink& out, Paper paper) : out_(out) {
        // Looked for first, so that a missing face is told by its name.
        if (const PrinterFontSearch font = searchPrinterFont(); !font.face)
            throw OutputFailure{true, "the PDF pages cannot be made: " + font.failure};
        if (out.temporaryPath().empty()) {
            try {
                scratch_.emplace("quillmoor-pdf");
            } catch (const DeviceError& error) {
                throw OutputFailure{true, pdfFailureMessage(error)};
            }
        }
        destination_ = openPdfDestination(scratch_ ? scratch_->path() : out.temporaryPath(), paper);
    }
    void take(std::string_view bytes) override { perform([&] { destination_->write(bytes); }); }
    void finish() override {
        perform([&] { destination_->finish(); });
        if (!scratch_) return;
        std::ifstream in(scratch_->path(), std::ios::binary);
        char block[1 << 16];
        while (in.read(block, sizeof block) || in.gcount() > 0) out_.write({block, static_cast<std::size_t>(in.gcount())});
    }

private:
    // A PDF page that cannot be drawn or written is an output that cannot be made.
    template <class Operation>
    void perform(Operation operation) {
        try {
            operation();
        } catch (const DestinationFailure& failure) {
            throw OutputFailure{true, pdfFailureMessage(failure.error)};
        }
    }

    OutputSink& out_;
    std::optional<ScratchFile> scratch_;
    std::unique_ptr<PdfFileDestination> destination_;
};

std::unique_ptr<PrintedSink> printedSink(std::string_view format, OutputSink& out, const std::string& paper) {
    if (format == "escp") return std::make_unique<EscpSink>(out);
    if (format == "pdf") return std::make_unique<PdfSink>(out, paperNamed(paper));
    return std::make_unique<TextSink>(out);
}

std::unique_ptr<DayRecordWriter> recordWriter(std::string_view format, std::ostream& out, const RunPlan& plan) {
    if (format == "csv") return csvWriter(out);
    if (format == "json") return jsonWriter(out);
    if (format == "ics") return icalendarWriter(out, plan.output.calendar, plan.madeAt);
    return chartWriter(out, format, paperNamed(plan.output.paperSetting));
}

// The hooks of one daily page's run within a run of many: its days counted
// after the pages before it.
class PageOfRun final : public RunHooks {
public:
    PageOfRun(RunHooks& run, long before, long total) : run_(run), before_(before), total_(total) {}
    void dayBegins(const SessionState& session, Platform& platform, long done, long) override {
        run_.dayBegins(session, platform, before_ + done, total_);
    }
    void printerReady(SessionState& session, Platform& platform) override { run_.printerReady(session, platform); }
    void failed(SessionState& session, Platform& platform, const DeviceError& error) override {
        run_.failed(session, platform, error);
    }

private:
    RunHooks& run_;
    long before_;
    long total_;
};

void writePrintedTables(const OutputFormat& format, const RunPlan& plan,
                        const std::function<OutputSink&()>& openOutput, RunHooks& hooks) {
    std::unique_ptr<PrintedSink> sink;
    ForwardingPrinter printer([&](std::string_view bytes) { sink->take(bytes); });
    UnattendedPlatform unattended(printer, plan.start);
    Platform& platform = unattended.platform();
    SessionState session;
    const HooksInUse inUse(session, hooks);
    if (plan.period != ReportPeriod::Daily) {
        setUpRun(session, platform, plan);
        sink = printedSink(format.name, openOutput(), plan.output.paperSetting);
        runDays(session, platform, hooks);
    } else {
        // As the menu prints a daily page for the day it is started on: a run
        // per day.
        const int pages = daysOfPlan(plan, plan.start);
        for (int page = 0; page < pages; ++page) {
            RunPlan pagePlan = plan;
            pagePlan.start = dateAfter(plan.start, page);
            pagePlan.lastDay.reset();
            setUpRun(session, platform, pagePlan);
            if (!sink) sink = printedSink(format.name, openOutput(), plan.output.paperSetting);
            PageOfRun pageHooks(hooks, page, pages);
            runDays(session, platform, pageHooks);
        }
    }
    sink->finish();
}

void writeDayRecords(const OutputFormat& format, const RunPlan& plan, const std::function<OutputSink&()>& openOutput,
                     RunHooks& hooks) {
    std::unique_ptr<DayRecordWriter> writer;
    feedDayRecords(
        plan,
        [&]() -> DayRecordWriter& {
            writer = recordWriter(format.name, openOutput().stream(), plan);
            if (plan.tides) writer = withDayTides(std::move(writer), *plan.tides);
            return *writer;
        },
        hooks);
}

}  // namespace

std::span<const OutputFormat> outputFormats() { return formats; }

const OutputFormat* findOutputFormat(std::string_view name) {
    for (const OutputFormat& format : formats)
        if (format.name == name) return &format;
    return nullptr;
}

void writeRunOutput(const RunPlan& plan, const std::function<OutputSink&()>& openOutput, RunHooks& hooks) {
    const OutputFormat* format = findOutputFormat(plan.output.format);
    if (format == nullptr) format = &formats[0];
    if (format->source == FormatSource::PrintedTables)
        writePrintedTables(*format, plan, openOutput, hooks);
    else
        writeDayRecords(*format, plan, openOutput, hooks);
}

void feedDayRecords(const RunPlan& plan, const std::function<DayRecordWriter&()>& openWriter, RunHooks& hooks) {
    const OutputFormat* format = findOutputFormat(plan.output.format);
    DayRecordWriter* writer = nullptr;
    walkPlanDays(
        plan, format != nullptr && format->source == FormatSource::DayRecords ? format->glance : wholeGlance, hooks,
        [&](const ExportPlace& place) {
            writer = &openWriter();
            writer->begin(place);
        },
        [&](const DayRecord& record) { writer->day(record); });
    writer->end();
}
