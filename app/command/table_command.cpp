#include "app/command/table_command.h"

#include <optional>
#include <string>

#include "app/command/command_hooks.h"
#include "app/command/run_span.h"
#include "app/command/tip_file_option.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "platform/device_error.h"
#include "platform/output_file.h"
#include "platform/user_message.h"
#include "report/chart/chart_files.h"

namespace {

// A refusal told in one line, and its status.
int refused(int status, const std::string& message) {
    tellUser(message);
    return status;
}

}  // namespace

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
    plan.output = {request.format, request.outputPath, request.paperSetting};
    return plan;
}

int runTableCommand(const TableRequest& request) {
    try {
        const OutputFormat* format = findOutputFormat(request.format);
        if (format == nullptr) throw CommandFailure{exitStatus::usage, "--format " + request.format + ": no such format"};
        const RunSpan span = runSpanOf(request);
        if (format->oneMonth && span.monthCount != 1)
            throw CommandFailure{exitStatus::usage, "--format " + request.format +
                                                        " draws one month: ask for the days of one month (such as "
                                                        "--months 1) or use --format chart-pdf for a page per month"};
        RunPlan plan = planOf(request, span);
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
    } catch (const CommandFailure& failure) {
        return refused(failure.exitStatus, failure.message);
    } catch (const NoSuchState& unknown) {
        return refused(exitStatus::usage, "--state " + unknown.code + ": no such state in STATES.DAT");
    } catch (const OutputFailure& failure) {
        return refused(failure.cannotCreate ? exitStatus::cannotCreate : exitStatus::ioError, failure.message);
    } catch (const ChartError& error) {
        return refused(exitStatus::cannotCreate, std::string("the chart cannot be drawn: ") + error.what());
    }
}
