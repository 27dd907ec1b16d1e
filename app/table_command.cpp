#include "app/table_command.h"

#include <cstdio>
#include <string>

#include "app/location.h"
#include "app/main_menu.h"
#include "app/own_place_location.h"
#include "app/output_formats.h"
#include "app/run_options.h"
#include "app/run_span.h"
#include "session/session.h"
#include "astro/calendar.h"
#include "astro/fixed_formula_position.h"
#include "platform/control_transfer.h"
#include "platform/device_error.h"
#include "platform/cp437.h"
#include "platform/output_file.h"
#include "platform/progress_bar.h"
#include "platform/unattended_platform.h"
#include "report/data_exports.h"
#include "report/day_loop.h"
#include "report/day_series.h"
#include "report/legends.h"
#include "report/table_header.h"

namespace {

// The one question of an unattended printer run is answered yes; every
// other question (an error screen) stops the run.
const std::vector<KnownQuestion> printerReady = {{"Is printer turned on with paper positioned?", 'Y'}};

// The row of an error screen that says what failed.
constexpr int errorScreenMessageRow = 15;

// The message row of the screen a question stopped at, without the frame.
std::string screenMessage(const UnattendedQuestion& question) {
    std::string row = question.screenRows.at(errorScreenMessageRow - 1).substr(4, 74);
    row.erase(row.find_last_not_of(' ') + 1);
    return cp437ToUtf8(row);
}

// A run stopped at a screen: a missing data file, or anything else.
CommandFailure failureOf(const UnattendedQuestion& question) {
    const std::string message = screenMessage(question);
    const bool missingFile = message.rfind("The file named ", 0) == 0;
    return {missingFile ? exitNoInput : exitWriteFailure, message};
}

// The place, the options and the dates of a run for `date`, set with the
// steps of the menus; the printer is the device, so that the tables are the
// printed ones.
void prepareRun(const TableRequest& request, const OutputFormat& format, SessionState& session, Platform& platform) {
    setReportPeriod(session, request.period);
    chooseDevice(session, platform.printer, OutputDevice::Printer);
    if (format.screenMarks) {
        session.options.fullMoonSymbol = 1;
        session.options.newMoonSymbol = 2;
        session.options.peakDaySymbol = 16;
    }
    switch (request.place) {
    case PlaceChoice::State: {
        session.location.accuracyWording = 2;
        const std::optional<StateRecord> record = findStateRecord(session, platform, request.stateCode);
        if (!record)
            throw CommandFailure{exitUsage, "--state " + request.stateCode + ": no such state in " +
                                                std::string(statesFileName)};
        locateState(session, platform, *record, request.stateCode, request.statePosition);
        break;
    }
    case PlaceChoice::Own:
        session.location.accuracyWording = 1;
        locateOwnPlace(session, platform, *request.ownPlace);
        break;
    case PlaceChoice::Preset:
        session.location.accuracyWording = 1;
        locatePresetPlace(session, platform);
        break;
    }
    session.options.tipsWanted = request.tipFile.empty() ? 0 : 1;
    if (!request.tipFile.empty()) session.options.dataFileName = request.tipFile;
}

// Runs the day loop to its end, which it leaves for the menu.
void runToEnd(SessionState& session, Platform& platform) {
    try {
        runDays(session, platform);
    } catch (const ReturnToMenu&) {
        // The run is complete: every run ends by going back to the menu.
    }
}

// How far a printer run has come: the day its progress panel names (row 10,
// "For Tue Mar  5, 1993 "), counted from the run's first day.
long daysPrinted(const TextScreen& screen, CalendarDate first) {
    const std::string row = screen.rowText(10);
    const std::size_t at = row.find("For ");
    if (at == std::string::npos || row.size() < at + 11) return 0;
    const std::string month = row.substr(at + 8, 3);
    int m = 1;
    while (m <= 12 && monthName(m) != month) ++m;
    int day = 0, year = 0;
    if (m > 12 || std::sscanf(row.c_str() + at + 11, "%d,%d", &day, &year) != 2) return 0;
    return static_cast<long>(computeDayNumber(m, year, day) - computeDayNumber(first.month, first.year, first.day));
}

// The printed tables of the request: one run of the day loop over the months
// of the span, or for daily pages one run per day, as the menu prints a
// daily page for each day it is started on.
std::string printTables(const TableRequest& request, const OutputFormat& format, const RunSpan& span,
                        ProgressBar& progress) {
    SessionState session;
    if (request.period == ReportPeriod::Daily) {
        std::string bytes;
        for (int day = 0; day < span.dayCount; ++day) {
            UnattendedPlatform pageRun(dateAfter(span.first, day), printerReady);
            prepareRun(request, format, session, pageRun.platform());
            runToEnd(session, pageRun.platform());
            bytes += pageRun.printer().bytes();
            progress.show(day + 1, span.dayCount);
        }
        return bytes;
    }
    UnattendedPlatform run(span.first, printerReady);
    prepareRun(request, format, session, run.platform());
    session.dates.monthsInRun = static_cast<float>(span.monthCount);
    session.dates.lastMonth = session.dates.startMonth + session.dates.monthsInRun - 1;
    session.dates.lastDayOfRun = computeDayNumber(span.last.month, span.last.year, span.last.day);
    run.printer().afterSend = [&] { progress.show(daysPrinted(run.screen(), span.first), span.dayCount); };
    runToEnd(session, run.platform());
    return run.printer().bytes();
}

// The day records of the request's days.
std::vector<DayRecord> computeRecords(const TableRequest& request, const OutputFormat& format, const RunSpan& span,
                                      ExportPlace& place, ProgressBar& progress) {
    UnattendedPlatform unattended(span.first, {});
    SessionState session;
    prepareRun(request, format, session, unattended.platform());
    place.name = cp437ToUtf8(session.location.placeName);
    place.identity = session.location.placeName + "|" + std::to_string(fixedFormulaLongitude(session)) + "|" +
                     std::to_string(fixedFormulaLatitude(session)) + "|" + std::to_string(session.location.timeZone);
    if (request.place == PlaceChoice::Own)
        place.identity += "|" + std::to_string(request.ownPlace->latitude) + "|" +
                          std::to_string(request.ownPlace->longitude) + "|" + request.ownPlace->clock.zoneName;
    place.position = cp437ToUtf8(coordinatesText(session));
    place.accuracy = cp437ToUtf8(accuracyLegend(session, 0));
    return computeDayRecords(session, span.first.year, span.first.month, span.first.day, span.dayCount,
                             [&](int done, int total) { progress.show(done, total); });
}

}  // namespace

int runTableCommand(const TableRequest& request) {
    try {
        const OutputFormat* format = findOutputFormat(request.format);
        if (format == nullptr) throw CommandFailure{exitUsage, "--format " + request.format + ": no such format"};
        const RunSpan span = runSpanOf(request);
        ProgressBar progress;
        RunOutput output;
        ExportPlace place;
        output.place = &place;
        output.paperSetting = request.paperSetting;
        if (format->source == FormatSource::PrintedTables)
            output.printerBytes = printTables(request, *format, span, progress);
        else
            output.records = computeRecords(request, *format, span, place, progress);
        const std::string bytes = format->write(output);
        progress.finish();
        writeOutputFile(request.outputPath, bytes);
        return 0;
    } catch (const CommandFailure& failure) {
        std::fprintf(stderr, "quillmoor: %s\n", failure.message.c_str());
        return failure.exitStatus;
    } catch (const UnattendedQuestion& question) {
        const CommandFailure failure = failureOf(question);
        std::fprintf(stderr, "quillmoor: %s\n", failure.message.c_str());
        return failure.exitStatus;
    } catch (const OutputFailure& failure) {
        std::fprintf(stderr, "quillmoor: %s\n", failure.message.c_str());
        return failure.cannotCreate ? exitCannotCreate : exitWriteFailure;
    } catch (const DeviceError& error) {
        std::fprintf(stderr, "quillmoor: the PDF pages cannot be made (error %d)\n", error.number);
        return exitCannotCreate;
    }
}
