#include "app/command/table_command.h"

#include <optional>
#include <variant>
#include <string>

#include "app/command/command_hooks.h"
#include "app/command/command_outcome.h"
#include "app/command/run_span.h"
#include "app/command/tides_command.h"
#include "app/command/tip_file_option.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "platform/output_file.h"

RunPlan planOf(const TableRequest& request, const RunSpan& span) {
    const OutputFormat* format = findOutputFormat(request.format);
    RunPlan plan;
    plan.period = request.period;
    // The tables are always the printed ones; the text format prints the
    // screen's marks, which it can show as glyphs.
    plan.device = OutputDevice::Printer;
    plan.marks = marksFor(format != nullptr && format->screenMarks ? OutputDevice::Screen : OutputDevice::Printer);
    plan.place = request.place;
    plan.start = span.first;
    plan.months = span.monthCount;
    plan.lastDay = span.last;
    plan.tipFile = request.tipFile;
    plan.output = {request.format, request.outputPath, request.paperSetting, request.calendar};
    return plan;
}

namespace {

// The high and low waters of the span at the station nearest the request's
// own place. Throws CommandFailure.
DayTideSource dayTidesOf(const TableRequest& request, const RunSpan& span,
                         const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    const OutputFormat* format = findOutputFormat(request.format);
    if (std::holds_alternative<Place>(request.place) && (format == nullptr || format->source != FormatSource::DayRecords))
        throw CommandFailure{exitStatus::usage, "--tides goes with --format csv, json, ics, png, svg or chart-pdf"};
    return dayTideSourceOf(
        tidesBesideRun(request.place, request.tideStationKilometres, span.first, span.dayCount, tides, zones));
}

}  // namespace

int runTableCommand(const TableRequest& request, const std::function<const TideStations&()>& tides,
                    const TimeZoneDatabase* zones) {
    return commandOutcome([&] {
        const OutputFormat* format = findOutputFormat(request.format);
        if (format == nullptr) throw CommandFailure{exitStatus::usage, "--format " + request.format + ": no such format"};
        const RunSpan span = runSpanOf(request);
        if (format->oneMonth && span.monthCount != 1)
            throw CommandFailure{exitStatus::usage, "--format " + request.format +
                                                        " draws one month: ask for the days of one month (such as "
                                                        "--months 1) or use --format chart-pdf for a page per month"};
        RunPlan plan = planOf(request, span);
        if (request.tides) plan.tides = dayTidesOf(request, span, tides, zones);
        if (!plan.tipFile.empty()) plan.tipFile = checkedTipFile(plan.tipFile, request.startFolder);
        for (const std::string& note : request.notes) tellUser(note);
        CommandHooks hooks;
        std::optional<OutputFile> output;
        writeRunOutput(
            plan,
            [&]() -> OutputFile& {
                if (!output) output.emplace(request.outputPath);
                return *output;
            },
            hooks);
        hooks.finish();
        output->commit();
        return exitStatus::success;
    });
}
