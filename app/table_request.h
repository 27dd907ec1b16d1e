// app/table_request.h: what a `table` command asks for, once its options
// are read.
#pragma once

#include <optional>
#include <string>

#include "app/place.h"
#include "session/session.h"
#include "app/state_position.h"
#include "platform/system_date.h"

// Where the run is computed: the preset place, a state, or a place of the
// user's own (from the command line or the settings file).
enum class PlaceChoice { Preset, State, Own };

struct TableRequest {
    PlaceChoice place = PlaceChoice::Preset;
    std::string stateCode;  // for PlaceChoice::State, as typed
    StatePosition statePosition = StatePosition::ZoneCentre;
    std::optional<Place> ownPlace;  // for PlaceChoice::Own

    CalendarDate start;  // the first day (the first of its month for monthly tables)
    // The length, at most one of them; none: the period's natural length.
    std::optional<int> days;
    std::optional<int> months;
    std::optional<CalendarDate> end;

    ReportPeriod period = ReportPeriod::Weekly;
    std::string tipFile;       // empty: no tips
    std::string format = "text";
    std::string outputPath = "-";  // "-": standard output
    std::string paperSetting;      // the PDF pages' paper, as QUILLMOOR_PDF_PAPER names it
};

// Exit statuses of the command line (the conventions of sysexits).
inline constexpr int exitUsage = 64;           // a wrong option or value
inline constexpr int exitNoInput = 66;         // a data file is missing
inline constexpr int exitCannotCreate = 73;    // the output cannot be created
inline constexpr int exitWriteFailure = 74;    // the output could not be written

// A refusal of the command, with its exit status and the message for
// standard error (without the program's name).
struct CommandFailure {
    int exitStatus = exitUsage;
    std::string message;
};
