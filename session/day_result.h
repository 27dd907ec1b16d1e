// session/day_result.h: one day's results as values.
//
// The day step fills a DayResult; the clock texts of the pages and tables and
// the exports' records are made from it. Every time is a minute of local clock
// time, daylight saving included, counted from the local midnight that starts
// the day, truncated to the minute as the clock texts show it.
#pragma once

#include <array>
#include <optional>

// The mark of a day in the tables.
enum class DayMarkKind { None, FullMoon, NewMoon, PeakDay, ChangeDay };

// The order of the tables' period columns: Minor A.M., Major A.M., Minor P.M.,
// Major P.M.
enum class PeriodSlot : int { MinorAm = 0, MajorAm = 1, MinorPm = 2, MajorPm = 3 };

// What became of one of the moon's events on the day.
enum class MoonEventKind {
    At,            // it happens at `minutes`
    NeverCrosses,  // the moon stays above or below the horizon all day ("......")
    Missed,        // it does not happen within the day ("------")
    MissedAgain,   // missed as on the day computed before ("12:01a", shown as 12:01 a.m.)
};

// Before any day is computed an event stands At minute 0, so that the first
// day's miss is an ordinary one.
struct MoonEventResult {
    MoonEventKind kind = MoonEventKind::At;
    int minutes = 0;  // 0 .. 1439 with At; 1 (the minute "12:01a" shows) with MissedAgain
};

// The minute the tables show for a missed-again moon event.
inline constexpr int missedAgainMinutes = 1;

struct DayResult {
    int year = 0;
    int month = 0;    // 1 .. 12
    int day = 0;      // 1 .. 31
    int weekday = 0;  // 1 Sunday .. 7 Saturday

    // Sunrise and sunset, 0 .. 1440 (1440: the midnight that ends the day);
    // none when the sun does not reach the horizon ("-----").
    std::optional<int> sunrise;
    std::optional<int> sunset;

    MoonEventResult moonrise;
    MoonEventResult moonUpperTransit;  // "Moon is up at"
    MoonEventResult moonLowerTransit;  // "Moon is down at"
    // Moonset, 0 .. 1439, searched beside the three above when the run asks
    // for it (RunOptions::withMoonset); no look-back.
    std::optional<int> moonset;

    // The centre of the period each slot holds, 0 .. 1440; none where the
    // period falls outside the day ("12:00" stands there). A major period
    // lasts two hours and a minor one hour around its centre.
    std::array<std::optional<int>, 4> periodCentres;

    DayMarkKind mark = DayMarkKind::None;
    // The moon's mean elongation from the sun at 12h UT of the date, degrees
    // 0 <= E < 360, from which the marks, the phase and the lit fraction come.
    float meanElongationDegrees = 0;

    bool dstInEffect = false;
    int utcOffsetMinutes = 0;  // local clock minus UTC on this day, daylight saving included
};
