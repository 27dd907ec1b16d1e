// report/day_time_text.h: one day record's local times as ISO 8601 text,
// the same characters as appendIsoLocalTime (report/export_fields.h) writes,
// with the date and the day's UTC offset written once for the day's
// fourteen or more times.
#pragma once

#include <string>
#include <string_view>

#include "report/day_record.h"

class DayTimeText {
public:
    // `record` must outlive this.
    explicit DayTimeText(const DayRecord& record);

    // The time as "2026-12-22T07:48-06:00" at `at`, which has room for
    // isoLocalTimeChars (22) characters; the place after it. Minutes before
    // 0 or from 1440 on land on their own date, an offset other than the
    // day's is written as it is.
    char* put(char* at, ClockMinute time) const;
    // The same appended to `text`.
    void append(std::string& text, ClockMinute time) const;
    // The record's date, "2026-12-22".
    std::string_view date() const { return {date_, 10}; }

private:
    const DayRecord& record_;
    char date_[11];  // "YYYY-MM-DDT"
    char offset_[6];  // the day's offset, "-06:00"
};
