// astro/clock_text.h: event times as clock texts.
//
// Hours are decimal hours of the local day. Every formatter is total: any
// value, also NaN, an infinity or a time outside the day, gives a text of its
// fixed length.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/run_tables.h"

// Five characters, 12-hour form without suffix: 5.3 -> " 5:18". A negative
// value first gains one sidereal day (23.9344 h); a value still outside
// 0..24 is brought into the day by whole days of 24 h; NaN and the
// infinities give "-----".
std::string formatClock(double hours);

// "a" or "p" for the half of the day of the time formatClock(hours) shows
// (its hour 24 is midnight, "a"); " " when it shows "-----".
std::string clockSuffix(double hours);

// Six characters, with "a" before noon and "p" from noon: 20.72 -> " 8:43p".
// A value outside 0 <= v < 24 is brought into the day by whole days of 24 h;
// NaN and the infinities give "------".
std::string formatClockWithSuffix(float hours);

// The same texts written into `text` in place, so that a day's texts are
// written without a string of their own on the way.
void writeClock(double hours, std::string& text);
void writeClockSuffix(double hours, std::string& suffix);
void writeClockWithSuffix(float hours, std::string& text);

namespace clockText {

// hh:mm from the digit tables into the five characters at `text`, for an
// hour 1..12 and a minute 0..60, which is all the callers pass.
inline void putClockDigits(int hour, int minute, char* text) {
    const std::string_view hours = runTables::hourDigits.substr(static_cast<std::size_t>(2 * hour), 2);
    const std::string_view minutes = runTables::minuteDigits.substr(static_cast<std::size_t>(2 * minute), 2);
    text[0] = hours[0];
    text[1] = hours[1];
    text[2] = ':';
    text[3] = minutes[0];
    text[4] = minutes[1];
}

// The 12-hour hour of an hour of the day 0..24: 0 and 24 are 12, 13..23 lose 12.
inline int twelveHourForm(int hour) {
    if (hour == 0) return 12;
    if (hour >= 13) return hour - 12;
    return hour;
}

}  // namespace clockText

// The texts of a minute of the day as formatClock, clockSuffix and
// formatClockWithSuffix show it: `minutes` 0 .. 1440 (1440 is the midnight
// that ends the day, "12:00" with "a") for the plain ones, 0 .. 1439 for the
// suffixed one; "-----", " " and "------" without a minute. Inline: every day
// writes eleven of them.
inline void writeClockOfMinute(std::optional<int> minutes, std::string& text) {
    if (!minutes) {
        text.assign("-----");
        return;
    }
    text.resize(5);
    clockText::putClockDigits(clockText::twelveHourForm(*minutes / 60), *minutes % 60, text.data());
}

inline void writeClockSuffixOfMinute(std::optional<int> minutes, std::string& suffix) {
    if (!minutes) {
        suffix.assign(1, ' ');
        return;
    }
    const int hour = *minutes / 60;
    suffix.resize(1);
    suffix[0] = hour >= 12 && hour < 24 ? 'p' : 'a';
}

inline void writeClockWithSuffixOfMinute(std::optional<int> minutes, std::string& text) {
    if (!minutes) {
        text.assign("------");
        return;
    }
    const int hour = *minutes / 60;
    text.resize(6);
    clockText::putClockDigits(clockText::twelveHourForm(hour), *minutes % 60, text.data());
    text[5] = hour >= 12 ? 'p' : 'a';
}

// The minute of the day, 0 .. 1440, that formatClock(hours) shows (its hour
// 24 is 1440); none when it shows "-----".
std::optional<int> plainClockMinutes(double hours);

// The minute of the day, 0 .. 1439, that formatClockWithSuffix(hours) shows;
// none when it shows "------".
std::optional<int> suffixedClockMinutes(float hours);
