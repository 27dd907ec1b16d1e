// report/export_fields.h: the fields of a day record as the data exports
// write them, shared by CSV, JSON and iCalendar.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "report/day_record.h"

// The record's date, YYYY-MM-DD.
std::string isoDate(const DayRecord& record);
// The same appended to `text`.
void appendIsoDate(std::string& text, const DayRecord& record);

// A time `minutes` after the local midnight that starts the record's date, as
// ISO 8601 local time with the day's UTC offset: 2026-12-22T07:48-06:00. A
// period before midnight or past the day's end lands on its own date.
std::string isoLocalTime(const DayRecord& record, int minutes);
// The same appended to `text`.
void appendIsoLocalTime(std::string& text, const DayRecord& record, int minutes);

// The same instant in UTC.
std::chrono::sys_seconds utcInstant(const DayRecord& record, int minutes);

// An offset from UTC in minutes as ISO 8601 writes it: "-05:00", "+05:30".
void appendUtcOffset(std::string& text, int minutes);

// "Sun" .. "Sat".
std::string_view weekdayText(const DayRecord& record);

// The day's mark in words: "full moon", "new moon", "peak day",
// "daylight-saving change", or empty.
std::string_view markText(const DayRecord& record);

// The slots in the tables' column order with their names in the data.
struct PeriodColumn {
    PeriodSlot slot;
    std::string_view key;      // minor_am, major_am, minor_pm, major_pm
    std::string_view summary;  // "Minor period" or "Major period"
};
inline constexpr std::array<PeriodColumn, 4> periodColumns = {{
    {PeriodSlot::MinorAm, "minor_am", "Minor period"},
    {PeriodSlot::MajorAm, "major_am", "Major period"},
    {PeriodSlot::MinorPm, "minor_pm", "Minor period"},
    {PeriodSlot::MajorPm, "major_pm", "Major period"},
}};

// The record's period in `slot`, if the day has one there.
const std::optional<PeriodSpan>& periodIn(const DayRecord& record, PeriodSlot slot);
