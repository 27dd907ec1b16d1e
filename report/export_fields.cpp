#include "report/export_fields.h"

#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"
#include "report/data_exports.h"

namespace {

std::chrono::sys_days dateOf(const DayRecord& r) {
    return std::chrono::year_month_day{std::chrono::year{r.year}, std::chrono::month{static_cast<unsigned>(r.month)},
                                       std::chrono::day{static_cast<unsigned>(r.day)}};
}

constexpr int minutesPerDay = 1440;

// YYYY-MM-DD at `at` (a year of four digits); the place after it.
char* putDate(char* at, int year, int month, int day) { return putDateDigits(at, year, month, day, '-'); }

// +HH:MM or -HH:MM at `at`; the place after it.
char* putUtcOffset(char* at, int minutes) {
    const int offset = std::abs(minutes);
    *at++ = minutes < 0 ? '-' : '+';
    at = putTwoDigits(at, offset / 60);
    *at++ = ':';
    return putTwoDigits(at, offset % 60);
}

}  // namespace

char* putTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
    return at + 2;
}

char* putDateDigits(char* at, int year, int month, int day, char separator) {
    at = putTwoDigits(at, year / 100);
    at = putTwoDigits(at, year % 100);
    if (separator != '\0') *at++ = separator;
    at = putTwoDigits(at, month);
    if (separator != '\0') *at++ = separator;
    return putTwoDigits(at, day);
}

void appendIsoDate(std::string& text, const DayRecord& record) {
    char date[10];
    text.append(date, putDate(date, record.year, record.month, record.day));
}

std::string isoDate(const DayRecord& record) {
    std::string text;
    appendIsoDate(text, record);
    return text;
}

char* putIsoLocalTime(char* at, const DayRecord& record, ClockMinute time) {
    // Whole days first, so that minutes before 0 or past 1440 move the date.
    const int minutes = time.minutes;
    const int days = minutes >= 0 ? minutes / minutesPerDay : -((-minutes + minutesPerDay - 1) / minutesPerDay);
    const int minuteOfDay = minutes - days * minutesPerDay;
    if (days == 0) {
        at = putDate(at, record.year, record.month, record.day);
    } else {
        const std::chrono::year_month_day date{dateOf(record) + std::chrono::days{days}};
        at = putDate(at, static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())));
    }
    *at++ = 'T';
    at = putTwoDigits(at, minuteOfDay / 60);
    *at++ = ':';
    at = putTwoDigits(at, minuteOfDay % 60);
    return putUtcOffset(at, time.utcOffsetMinutes);
}

void appendIsoLocalTime(std::string& text, const DayRecord& record, ClockMinute time) {
    // Written into a buffer and appended at once.
    char local[isoLocalTimeChars];
    text.append(local, putIsoLocalTime(local, record, time));
}

char* putUtcOffsetText(char* at, int minutes) { return putUtcOffset(at, minutes); }

void appendUtcOffset(std::string& text, int minutes) {
    char offset[6];
    text.append(offset, putUtcOffset(offset, minutes));
}

void appendIsoLocalTime(std::string& text, const DayRecord& record, int minutes) {
    appendIsoLocalTime(text, record, ClockMinute{minutes, record.utcOffsetMinutes});
}

std::string isoLocalTime(const DayRecord& record, ClockMinute time) {
    std::string text;
    appendIsoLocalTime(text, record, time);
    return text;
}

std::string isoLocalTime(const DayRecord& record, int minutes) {
    std::string text;
    appendIsoLocalTime(text, record, minutes);
    return text;
}

std::chrono::sys_seconds utcInstant(const DayRecord& record, ClockMinute time) {
    return std::chrono::sys_seconds{dateOf(record)} + std::chrono::minutes{time.minutes - time.utcOffsetMinutes};
}

std::chrono::sys_seconds utcInstant(const DayRecord& record, int minutes) {
    return utcInstant(record, ClockMinute{minutes, record.utcOffsetMinutes});
}

namespace {

// The record's field of an event beside the own place's list of that kind.
struct EventField {
    std::string_view key;
    std::optional<int> DayRecord::*minutes;
    ClockMinutes OwnPlaceTimes::*all;
};
constexpr std::array<EventField, 6> eventFields = {{
    {"sunrise", &DayRecord::sunrise, &OwnPlaceTimes::sunrises},
    {"sunset", &DayRecord::sunset, &OwnPlaceTimes::sunsets},
    {"moonrise", &DayRecord::moonrise, &OwnPlaceTimes::moonrises},
    {"moonset", &DayRecord::moonset, &OwnPlaceTimes::moonsets},
    {"moon_upper_transit", &DayRecord::moonUpperTransit, &OwnPlaceTimes::upperTransits},
    {"moon_lower_transit", &DayRecord::moonLowerTransit, &OwnPlaceTimes::lowerTransits},
}};

}  // namespace

std::array<RecordTime, 6> eventTimes(const DayRecord& record) {
    std::array<RecordTime, 6> times;
    for (std::size_t k = 0; k < eventFields.size(); ++k) {
        const EventField& field = eventFields[k];
        times[k].key = field.key;
        const std::optional<int>& minutes = record.*field.minutes;
        if (!minutes) continue;
        // An own place's record holds the first of each kind, at its instant's offset.
        const ClockMinutes* all = record.ownPlaceTimes ? &(*record.ownPlaceTimes.*field.all) : nullptr;
        times[k].time = all && !all->empty() ? (*all)[0] : ClockMinute{*minutes, record.utcOffsetMinutes};
    }
    return times;
}

std::vector<RecordTime> laterEvents(const DayRecord& record) {
    std::vector<RecordTime> later;
    if (!record.ownPlaceTimes) return later;
    for (const EventField& field : eventFields) {
        const ClockMinutes& all = *record.ownPlaceTimes.*field.all;
        for (int i = 1; i < all.size(); ++i) later.push_back({field.key, all[i]});
    }
    return later;
}

std::string_view sunStateText(SunDayState state) {
    switch (state) {
    case SunDayState::PolarDay:
        return "polar_day";
    case SunDayState::PolarNight:
        return "polar_night";
    case SunDayState::Normal:
        break;
    }
    return "normal";
}

std::string_view moonStateText(MoonDayState state) {
    switch (state) {
    case MoonDayState::UpAllDay:
        return "up_all_day";
    case MoonDayState::DownAllDay:
        return "down_all_day";
    case MoonDayState::Crosses:
        break;
    }
    return "crosses";
}

std::string_view weekdayText(const DayRecord& record) {
    constexpr std::string_view names = "SunMonTueWedThuFriSat";
    if (record.weekday < 1 || record.weekday > 7) return "";
    return names.substr(static_cast<std::size_t>(record.weekday - 1) * 3, 3);
}

std::string_view markText(const DayRecord& record) {
    if (record.dstChangeDay) return "daylight-saving change";
    switch (record.mark) {
    case DayMarkKind::FullMoon:
        return "full moon";
    case DayMarkKind::NewMoon:
        return "new moon";
    case DayMarkKind::PeakDay:
        return "peak day";
    case DayMarkKind::ChangeDay:
    case DayMarkKind::None:
        break;
    }
    return "";
}

const PeriodEvent* periodIn(const DayRecord& record, PeriodSlot slot) { return record.periods.inSlot(slot); }

std::string_view periodKindText(const PeriodEvent& period) { return period.major ? "major" : "minor"; }

std::string_view periodKey(const PeriodEvent& period) {
    if (!period.slot) return period.major ? "major_extra" : "minor_extra";
    for (const PeriodColumn& column : periodColumns)
        if (column.slot == *period.slot) return column.key;
    return "";
}

void writeRecords(DayRecordWriter& writer, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writer.begin(place);
    for (const DayRecord& record : records) writer.day(record);
    writer.end();
}
