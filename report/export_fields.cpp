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

// Two digits of 0 .. 99.
void appendTwoDigits(std::string& text, int value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

// YYYY-MM-DD; a year of four digits.
void appendDate(std::string& text, int year, int month, int day) {
    appendTwoDigits(text, year / 100);
    appendTwoDigits(text, year % 100);
    text += '-';
    appendTwoDigits(text, month);
    text += '-';
    appendTwoDigits(text, day);
}

}  // namespace

void appendIsoDate(std::string& text, const DayRecord& record) {
    appendDate(text, record.year, record.month, record.day);
}

std::string isoDate(const DayRecord& record) {
    std::string text;
    appendIsoDate(text, record);
    return text;
}

void appendIsoLocalTime(std::string& text, const DayRecord& record, int minutes) {
    // Whole days first, so that minutes before 0 or past 1440 move the date.
    const int days = minutes >= 0 ? minutes / minutesPerDay : -((-minutes + minutesPerDay - 1) / minutesPerDay);
    const int minuteOfDay = minutes - days * minutesPerDay;
    if (days == 0) {
        appendIsoDate(text, record);
    } else {
        const std::chrono::year_month_day date{dateOf(record) + std::chrono::days{days}};
        appendDate(text, static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())));
    }
    text += 'T';
    appendTwoDigits(text, minuteOfDay / 60);
    text += ':';
    appendTwoDigits(text, minuteOfDay % 60);
    appendUtcOffset(text, record.utcOffsetMinutes);
}

void appendUtcOffset(std::string& text, int minutes) {
    const int offset = std::abs(minutes);
    text += minutes < 0 ? '-' : '+';
    appendTwoDigits(text, offset / 60);
    text += ':';
    appendTwoDigits(text, offset % 60);
}

std::string isoLocalTime(const DayRecord& record, int minutes) {
    std::string text;
    appendIsoLocalTime(text, record, minutes);
    return text;
}

std::chrono::sys_seconds utcInstant(const DayRecord& record, int minutes) {
    return std::chrono::sys_seconds{dateOf(record)} + std::chrono::minutes{minutes - record.utcOffsetMinutes};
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

const std::optional<PeriodSpan>& periodIn(const DayRecord& record, PeriodSlot slot) {
    return record.periods[static_cast<std::size_t>(slot)];
}

void writeRecords(DayRecordWriter& writer, const ExportPlace& place, const std::vector<DayRecord>& records) {
    writer.begin(place);
    for (const DayRecord& record : records) writer.day(record);
    writer.end();
}
