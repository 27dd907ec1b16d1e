// session/session.h: SessionState, the one program-wide record, in named parts.
//
// Every part of the program communicates through this record. It lives for the
// whole program and is never cleared as a whole: numbers start at 0 and texts
// empty, and each run sets the fields it relies on. It is split into parts so
// that a step's signature can show which part it reads and writes.
//
// Numbers are single precision unless marked double; the precision is part of
// the results (times are truncated to the minute after long chains of
// arithmetic), so do not widen a float field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/day_result.h"

// Values of `outputDevice`.
enum class OutputDevice : int { Printer = 0, Screen = 1 };
// Values of `reportPeriod`.
enum class ReportPeriod : int { Monthly = 0, Weekly = 1, Daily = 2 };

// One stretch of a place's clock from the time-zone database: from its start
// (a DayNumber with the fraction of the day, Universal Time) up to the next
// stretch's start.
struct ClockPeriod {
    double startDayNumber = 0;
    float hoursBehind = 0;    // standard time behind Greenwich
    float daylightHours = 0;  // the daylight-saving shift, 0 outside it
};

// Where the run is computed: the place's name, position, clock and accuracy
// (the state prompt, the preset place or an own place sets them).
struct Location {
    // As the pages, the tables and the progress panel show it: code page 437,
    // at most 30 characters, never a control code.
    std::string placeName;
    // The position the fixed formulas of the states and the preset place read:
    // degrees and minutes ddd.mm. An own place keeps its position in OwnPlace
    // alone (see fixedFormulaLongitude).
    float longitude = 0;        // ddd.mm, west positive
    float latitude = 0;         // dd.mm, north positive
    float timeZone = 0;         // hours of standard time behind Greenwich
    float accuracyMinutes = 0;  // minutes shown in the accuracy line
    float dstObserved = 0;      // 1 when the place observes daylight saving time by the US rule
    float accuracyWording = 0;  // 1 singular ("minute"), 2 plural ("minutes")
};

// A place of the user's own (settings file or command line): its sun and
// moon are found at the instants of their events, shown in the place's clock
// at each instant, which may come from the time-zone database.
struct OwnPlace {
    // The name as the user or the gazetteer wrote it, UTF-8, at most 30
    // characters: what the data formats and the charts show. The pages and
    // tables show Location::placeName, its code page 437 form.
    std::string name;
    double latitudeDegrees = 0;   // decimal degrees, north positive, -90 .. 90
    double longitudeDegrees = 0;  // decimal degrees, east positive, -180 .. 180
    // Not empty: the place's clock comes from the time-zone database, day by
    // day, and Location::timeZone and DayResults::dstInEffect follow it.
    std::vector<ClockPeriod> zoneClock;
    // The tables show its times on the 24-hour clock.
    bool twentyFourHourTables = false;
};

// How the run is produced (run-option questions, tip menu).
struct RunOptions {
    float outputDevice = 0;    // 1 screen, 0 printer (OutputDevice)
    float reportPeriod = 0;    // 2 daily, 1 weekly, 0 monthly (ReportPeriod)
    float tableLayout = 0;     // dailyTableLayout for a daily run, 0 otherwise
    float tipsWanted = 0;      // 1: a tip with each daily page or weekly table
    std::string dataFileName;  // data file being opened (states file or tip file)
    float fullMoonSymbol = 0;  // character code of the full-moon mark
    float newMoonSymbol = 0;   // character code of the new-moon mark
    float peakDaySymbol = 0;   // character code of the peak-day mark
    // The day step searches moonset too: for the exports, since the pages and
    // tables show none.
    bool withMoonset = false;
    // The day step lists a state's or the preset place's periods as events
    // too (DayResult::periods), for the outputs that list periods; their
    // tables keep the fixed placement. An own place's are always listed.
    bool withPeriodList = false;
};

// The days of the run (start-date set-up).
struct RunDates {
    float startMonth = 0;
    float startYear = 0;
    float startDay = 0;
    float monthsInRun = 0;  // 1 for a state, 2 for the preset place; more from the command line
    float lastMonth = 0;    // startMonth + monthsInRun - 1, 13 = January of next year
    // The day number of the last day a command-line run asks for: the run
    // ends with the table that holds it. 0 (the menus' runs): with lastMonth.
    float lastDayOfRun = 0;
    long daysInRun = 0;  // the days from the start to the run's last day, for progress
};

// Where the day loop stands.
struct DayLoop {
    std::string frameLine;  // rule of code 205: 70 long for tables, 43 for the daily page
    float runMonth = 0;     // startMonth .. lastMonth; 13 = January of next year
    float currentMonth = 0;
    float currentYear = 0;
    float monthLength = 0;
    float blockMonthLength = 0;
    float blockFirstDay = 0;
    float blockLastDay = 0;
    float dayIndex = 0;
    float dayOfMonth = 0;
    float weekday = 0;  // 1 Sunday .. 7 Saturday
    float dayNumber = 0;
    double solunarOffsetHours = 0;  // double
    float monthChangeState = 0;     // 0, 1 or 2
    float tablesOnPage = 0;
    float pageRowCount = 0;
    bool printerRunUnfinished = false;  // a printer run was left before its closing form feed
    std::string lineText;               // shared buffer for heading, row, legend and tip lines
    float tipWeek = 0;                  // record number of the tip read last
    long daysDone = 0;                  // days of the run computed so far
};

// The results of the day last computed: the typed values, the clock texts the
// pages and tables show (formatted from them), and what the day hands on.
struct DayResults {
    DayResult result;
    std::string minorAmText;
    std::string majorAmText;
    std::string minorPmText;
    std::string majorPmText;
    std::string sunriseText;
    std::string sunsetText;
    std::string sunriseSuffix;  // "a" or "p" by the sunrise time itself, " " with "-----"
    std::string sunsetSuffix;   // likewise for sunset
    std::string moonriseText;
    std::string moonUpText;
    std::string moonDownText;
    std::string dayMark;  // one character: mark of the day, "*" on a change day
    float dstInEffect = 0;
    float dstChangeMark = 0;
    // Whether a row of the table being printed marked a period its slots have
    // no room for ("+", which a note under the table explains).
    bool morePeriodsMark = false;
    double moonLongitude = 0;  // radians, double
    double sunLongitude = 0;   // radians, double
    float moonRaToday = 0;     // degrees
    float moonRaNext = 0;      // degrees
    float siderealToday = 0;   // degrees
    double siderealNext = 0;   // degrees, double
};

// What a run does at its progress, its printer question and its failures;
// defined with the user interface (ui/run_hooks.h). None: the interactive
// program's own.
class RunHooks;

struct SessionState {
    Location location;
    std::optional<OwnPlace> ownPlace;  // set with the location; none for a state and the preset place
    RunOptions options;
    RunDates dates;
    DayLoop loop;
    DayResults day;
    RunHooks* hooks = nullptr;  // the front door's hooks of the run in progress
};

// The coded fields by name. They stay floats, as the record keeps them.

// The value of tableLayout for the daily page; the tables have 0.
inline constexpr float dailyTableLayout = 3;

inline bool printing(const RunOptions& options) {
    return options.outputDevice == static_cast<float>(OutputDevice::Printer);
}
inline bool printing(const SessionState& session) { return printing(session.options); }
inline bool onScreen(const SessionState& session) { return !printing(session); }
inline void setOutputDevice(RunOptions& options, OutputDevice device) {
    options.outputDevice = static_cast<float>(device);
}

inline bool isReportPeriod(const RunOptions& options, ReportPeriod period) {
    return options.reportPeriod == static_cast<float>(period);
}
inline bool dailyRun(const SessionState& session) { return isReportPeriod(session.options, ReportPeriod::Daily); }
inline bool weeklyRun(const SessionState& session) { return isReportPeriod(session.options, ReportPeriod::Weekly); }
inline bool monthlyRun(const SessionState& session) { return isReportPeriod(session.options, ReportPeriod::Monthly); }

// The period and its layout: the daily page's for a daily run, the tables'
// otherwise.
inline void setReportPeriod(RunOptions& options, ReportPeriod period) {
    options.reportPeriod = static_cast<float>(period);
    options.tableLayout = period == ReportPeriod::Daily ? dailyTableLayout : 0;
}
inline void setReportPeriod(SessionState& session, ReportPeriod period) { setReportPeriod(session.options, period); }
inline void setOutputDevice(SessionState& session, OutputDevice device) { setOutputDevice(session.options, device); }
inline bool dailyLayout(const SessionState& session) { return session.options.tableLayout == dailyTableLayout; }
