// app/command/table_request.h: what a `table` command asks for, once its
// options are read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/places/run_place.h"
#include "platform/exit_status.h"
#include "platform/user_message.h"
#include "platform/system_date.h"
#include "report/data_exports.h"
#include "session/session.h"

struct TableRequest {
    // The preset place, a state, or a place of the user's own (from the
    // command line or the settings file).
    RunPlace place = PresetPlace{};

    CalendarDate start;  // the first day (the first of its month for monthly tables)
    // The length, at most one of them; none: the period's natural length.
    std::optional<int> days;
    std::optional<int> months;
    std::optional<CalendarDate> end;

    ReportPeriod period = ReportPeriod::Weekly;
    std::string tipFile;  // empty: no tips
    std::string format = "text";
    std::string outputPath = "-";  // "-": standard output
    std::string paperSetting;      // the PDF pages' paper, as QUILLMOOR_PDF_PAPER names it
    std::string startFolder;       // where the user started the command (QUILLMOOR_START_DIRECTORY); empty: here
    CalendarOptions calendar;      // --ics-periods and --remind
    // --tides: each day's high and low waters at the station nearest the
    // place (an own place), within this many kilometres.
    bool tides = false;
    double tideStationKilometres = 50;
    // Lines for standard error before the run: where an own place's clock
    // came from when none was given.
    std::vector<std::string> notes;
};

// A refusal of the command, with its exit status and the message for
// standard error (without the program's name).
struct CommandFailure : MessageError {
    CommandFailure(int status, std::string why) : MessageError(std::move(why)), exitStatus(status) {}
    int exitStatus = exitStatus::usage;
};
