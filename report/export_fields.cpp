#include "report/export_fields.h"

#include <cstdio>
#include <cstdlib>

#include "astro/calendar.h"

namespace {

std::chrono::sys_days dateOf(const DayRecord& r) {
    return std::chrono::year_month_day{std::chrono::year{r.year}, std::chrono::month{static_cast<unsigned>(r.month)},
                                       std::chrono::day{static_cast<unsigned>(r.day)}};
}

}  // namespace

std::string isoDate(const DayRecord& record) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", record.year, record.month, record.day);
    return text;
}

std::string isoLocalTime(const DayRecord& record, int minutes) {
    // Whole days first, so that minutes before 0 or past 1440 move the date.
    const int days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const int minuteOfDay = minutes - days * 1440;
    const std::chrono::year_month_day date{dateOf(record) + std::chrono::days{days}};
    const int offset = std::abs(record.utcOffsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d%c%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), minuteOfDay / 60,
                  minuteOfDay % 60, record.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::chrono::sys_seconds utcInstant(const DayRecord& record, int minutes) {
    return std::chrono::sys_seconds{dateOf(record)} + std::chrono::minutes{minutes - record.utcOffsetMinutes};
}

std::string weekdayText(const DayRecord& record) { return weekdayName(record.weekday); }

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
