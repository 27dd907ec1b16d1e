// report/day_record.h: one day's results as data, for the exports and the chart.
//
// Built from the same day step as the tables, so a time here is the minute
// the tables print for it (times are truncated to the minute, as the clock
// texts are). Every time is local clock time, daylight saving included, as
// minutes of the clock after the local midnight that starts the record's
// date; a solunar period near midnight may start before 0 or end after 1440.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "astro/sky/day_glance.h"
#include "session/day_result.h"

// A high or low water of the day (table --tides), its height in the unit
// and above the datum that ExportPlace::tides names.
struct DayTide {
    ClockMinute time;
    double height = 0;
    bool high = false;  // true: high water; false: low water
};

struct DayRecord {
    int year = 0;
    int month = 0;    // 1 .. 12
    int day = 0;      // 1 .. 31
    int weekday = 0;  // 1 Sunday .. 7 Saturday

    int utcOffsetMinutes = 0;  // local clock minus UTC on this day, daylight saving included
    bool dstInEffect = false;
    bool dstChangeDay = false;  // the day the tables mark with "*"

    std::optional<int> sunrise;
    std::optional<int> sunset;
    std::optional<int> moonrise;
    std::optional<int> moonset;
    std::optional<int> moonUpperTransit;  // "Moon is up at"
    std::optional<int> moonLowerTransit;  // "Moon is down at"

    // The day's periods in the order of their centres, each period of the
    // run on one day only (session/day_result.h: DayPeriods); each with the
    // offset its clock had at its start, centre and end. The table slots
    // name the two majors and two minors a table row shows.
    DayPeriods periods;

    DayMarkKind mark = DayMarkKind::None;
    // The fixed formula's phase figure, (1 - cos E) / 2 of the mean
    // elongation at 12h UT that the marks use: 0 new moon .. 1 full moon. Not
    // the lit fraction, which the glance's moon holds (litFraction, at local
    // noon, from the sky engine).
    double phaseFraction = 0;
    std::string phaseName;           // "New Moon", "Waxing Crescent", ... "Waning Crescent"

    // An own place's times at their instants: every event of the day with
    // the UTC offset its clock had then (two offsets on a change day), the
    // periods' starts and ends likewise, and the states of the sun and the
    // moon. The fields above hold the first event of each kind. None for a
    // state and the preset place, whose times all have utcOffsetMinutes.
    std::optional<OwnPlaceTimes> ownPlaceTimes;

    // The day at a glance, where the run works it out: twilight and the
    // moon from the sky engine (astro/sky/day_glance.h), and the day's rating
    // 0 .. 4 from them and the periods (report/day_rating.h).
    DayGlance glance;
    std::optional<int> rating;
    // The day's high and low waters in order, where the run carries tides.
    std::vector<DayTide> tides;
};
