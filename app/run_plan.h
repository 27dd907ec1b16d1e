// app/run_plan.h: what a run is to be, the one value every front door fills,
// and the one set-up of the session that every front door calls.
//
// The menus fill the plan from the answers to their questions, the command
// line from its options, the tests and benchmarks from literals; setUpRun
// then sets the session up for it, and the day loop or the day series runs it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/places/run_place.h"
#include "platform/system_date.h"
#include "report/data_exports.h"
#include "report/tide_days.h"
#include "session/session.h"

struct Platform;

// The characters of the three marks of a day.
struct DayMarks {
    char fullMoon = 0;
    char newMoon = 0;
    char peakDay = 0;
};

// The marks of a device: the screen's faces and triangle (codes 1, 2, 16) or
// the printer's letters F, N and >.
DayMarks marksFor(OutputDevice device);

// Where a command-line or server run writes its result: a format of the
// command line and a file ("-": standard output); the menus' runs leave it
// empty, their output being the device.
struct RunOutput {
    std::string format;
    std::string path = "-";
    std::string paperSetting;  // the PDF pages' paper, as QUILLMOOR_PDF_PAPER names it
    CalendarOptions calendar;  // the iCalendar format's periods and alarms
};

struct RunPlan {
    ReportPeriod period = ReportPeriod::Weekly;
    OutputDevice device = OutputDevice::Printer;
    DayMarks marks = marksFor(OutputDevice::Printer);
    RunPlace place = PresetPlace{};
    // The first day; a monthly run starts on the first of its month.
    CalendarDate start;
    // The calendar months of the run, from the start's month.
    int months = 1;
    // The last day asked for (the command line): the run ends with the table
    // that holds it. None: the run ends with its last month.
    std::optional<CalendarDate> lastDay;
    std::string tipFile;       // the tip file of the tips wanted; empty: no tips
    bool withMoonset = false;  // the days' moonset is wanted (the exports)
    RunOutput output;
    // When the output counts as made (the iCalendar's DTSTAMP); none: the
    // moment it is written. A server gives the day, so that the same days
    // give the same bytes all day.
    std::optional<std::chrono::sys_seconds> madeAt;
    // The high and low waters the day records carry (table --tides); none:
    // no tides.
    std::optional<DayTideSource> tides;
};

// The months a menu run covers at a place: one for a state, two for the
// preset place and an own place.
int naturalMonths(const RunPlace& place);

// Thrown by setUpRun for a state the states file does not hold.
struct NoSuchState {
    std::string code;
};

// Sets the session up for `plan`: the period, the device with its marks (and
// the printer's line width), the place with its accuracy wording, the run's
// dates, daylight saving for the start year, the place name cut to 30
// characters, the tips. A state without its record is looked up first (its
// failures go to the session's hooks; NoSuchState when it is not there).
void setUpRun(SessionState& session, Platform& platform, const RunPlan& plan);

// True when every day the plan's run may compute lies in the day numbers'
// range: its start, and its last month's end (a weekly table may reach six
// days past it), or the last day asked for.
bool planInDayNumberRange(const RunPlan& plan);
