#include "report/day_time_text.h"

#include <array>
#include <cstring>

#include "report/export_fields.h"

namespace {

constexpr int minutesPerDay = 1440;

// "HH:MM" of every minute of a day, five characters each.
constexpr std::array<char, minutesPerDay * 5> clockTexts = [] {
    std::array<char, minutesPerDay * 5> texts{};
    for (int minute = 0; minute < minutesPerDay; ++minute) {
        char* at = texts.data() + minute * 5;
        const int hour = minute / 60;
        at[0] = static_cast<char>('0' + hour / 10);
        at[1] = static_cast<char>('0' + hour % 10);
        at[2] = ':';
        at[3] = static_cast<char>('0' + minute % 60 / 10);
        at[4] = static_cast<char>('0' + minute % 10);
    }
    return texts;
}();

}  // namespace

DayTimeText::DayTimeText(const DayRecord& record) : record_(record) {
    // The midnight that starts the day, whose date and 'T' every time of the
    // day shares.
    char midnight[isoLocalTimeChars];
    putIsoLocalTime(midnight, record, ClockMinute{0, record.utcOffsetMinutes});
    std::memcpy(date_, midnight, sizeof date_);
    std::memcpy(offset_, midnight + sizeof date_ + 5, sizeof offset_);
}

char* DayTimeText::put(char* at, ClockMinute time) const {
    if (time.minutes < 0 || time.minutes >= minutesPerDay) return putIsoLocalTime(at, record_, time);
    std::memcpy(at, date_, sizeof date_);
    at += sizeof date_;
    std::memcpy(at, clockTexts.data() + time.minutes * 5, 5);
    at += 5;
    if (time.utcOffsetMinutes != record_.utcOffsetMinutes) return putUtcOffsetText(at, time.utcOffsetMinutes);
    std::memcpy(at, offset_, sizeof offset_);
    return at + sizeof offset_;
}

void DayTimeText::append(std::string& text, ClockMinute time) const {
    char local[isoLocalTimeChars];
    text.append(local, put(local, time));
}
