// report/now_glance.h: the moment at a place: the solunar period on now or
// the next one, the next major period, today's rating, sun and moon.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <span>

#include "report/data_exports.h"
#include "report/day_record.h"

// A period of one of the days, as instants.
struct TimedPeriod {
    const DayRecord* day = nullptr;  // the day whose period it is
    PeriodEvent period;
    std::chrono::sys_seconds start, end;
};

// A principal phase of one of the days.
struct TimedPhase {
    const DayRecord* day = nullptr;
    PhaseMoment phase;
};

struct NowGlance {
    std::chrono::sys_seconds now;
    ClockMinute clock;  // now on the place's clock: minutes into `today` and the offset then
    const DayRecord* today = nullptr;  // the day of the place's clock that holds now; none outside the days
    std::optional<TimedPeriod> period;  // the period on now, else the next to start
    bool periodOn = false;              // whether `period` is on now
    std::optional<TimedPeriod> nextMajor;  // the next major period to start after now
    std::optional<TimedPhase> nextPhase;   // the next principal phase after now
};

// The moment `now` among `days` (consecutive days of a place with their
// glance's moon, which must outlive the answer: it points into them). With
// `offsetMinutesNow`, the place's clock ahead of UTC at that moment (a zone's
// clock, exact on the nights it changes), today is the day of that clock;
// without it, the clock the days' own offsets give, changing at 2 a.m. as
// the tables' daylight-saving rule does.
NowGlance nowGlanceOf(std::span<const DayRecord> days, std::chrono::sys_seconds now,
                      std::optional<int> offsetMinutesNow = std::nullopt);

// A short block of text: the place and the time, the period on now or next
// with the minutes until it ends or starts, the next major period, today's
// rating with sunrise and sunset, and the moon.
void writeNowText(std::ostream& out, const ExportPlace& place, const NowGlance& glance);

// The same as JSON: {"place", "now", "period", "next_major", "today", "moon"}.
void writeNowJson(std::ostream& out, const ExportPlace& place, const NowGlance& glance);
