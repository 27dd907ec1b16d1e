// report/export_fields.h: the fields of a day record as the data exports
// write them, shared by CSV, JSON and iCalendar.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/day_record.h"

// Two digits of 0 .. 99 at `at`; the place after them.
char* putTwoDigits(char* at, int value);
// A date's digits at `at`, a year of four digits then the month's and the
// day's two, with `separator` between them where it is not '\0' (2026-12-22
// or 20261222); the place after them.
char* putDateDigits(char* at, int year, int month, int day, char separator = '\0');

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

// A time with its own clock's offset (an own place's, at its instant) in
// place of the day's: 2027-03-28T01:26+01:00 and 2027-03-28T03:30+02:00 on
// the same day.
void appendIsoLocalTime(std::string& text, const DayRecord& record, ClockMinute time);
std::string isoLocalTime(const DayRecord& record, ClockMinute time);
std::chrono::sys_seconds utcInstant(const DayRecord& record, ClockMinute time);

// The characters of such a time: "2027-03-28T01:26+01:00".
inline constexpr int isoLocalTimeChars = 22;
// The same written at `at`, which has room for isoLocalTimeChars; the place
// after it.
char* putIsoLocalTime(char* at, const DayRecord& record, ClockMinute time);
// An offset from UTC in minutes, "+HH:MM" or "-HH:MM" (6 characters), at
// `at`; the place after it.
char* putUtcOffsetText(char* at, int minutes);

// An offset from UTC in minutes as ISO 8601 writes it: "-05:00", "+05:30".
void appendUtcOffset(std::string& text, int minutes);

// One of a record's times as the exports write it: its name in the data and
// its time with the offset of its clock, none for an event the day has not.
struct RecordTime {
    std::string_view key;
    std::optional<ClockMinute> time;
};

// The record's events in the exports' order: sunrise, sunset, moonrise,
// moonset, moon_upper_transit, moon_lower_transit; an own place's each with
// the offset at its instant, the others' with the day's.
std::array<RecordTime, 6> eventTimes(const DayRecord& record);

// An own place's events after the first of their kind on the day (a second
// moonrise, transit or set on a rare day), by kind in the order of
// eventTimes, each kind's in time order; none for other places.
std::vector<RecordTime> laterEvents(const DayRecord& record);

// The states of an own place's day in the data: "normal", "polar_day" or
// "polar_night"; "crosses", "up_all_day" or "down_all_day".
std::string_view sunStateText(SunDayState state);
std::string_view moonStateText(MoonDayState state);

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
const PeriodEvent* periodIn(const DayRecord& record, PeriodSlot slot);

// "major" or "minor".
std::string_view periodKindText(const PeriodEvent& period);

// The period's name in the data: its slot's key (major_am ...), or
// "major_extra" / "minor_extra" for one the slots have no room for.
std::string_view periodKey(const PeriodEvent& period);
