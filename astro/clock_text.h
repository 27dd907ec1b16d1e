// astro/clock_text.h: event times as clock texts.
//
// Hours are decimal hours of the local day. Every formatter is total: any
// value, also NaN, an infinity or a time outside the day, gives a text of its
// fixed length.
#pragma once

#include <optional>
#include <string>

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

// The texts of a minute of the day as formatClock, clockSuffix and
// formatClockWithSuffix show it: `minutes` 0 .. 1440 (1440 is the midnight
// that ends the day, " 12:00" with "a") for the plain ones, 0 .. 1439 for the
// suffixed one; "-----", " " and "------" without a minute.
void writeClockOfMinute(std::optional<int> minutes, std::string& text);
void writeClockSuffixOfMinute(std::optional<int> minutes, std::string& suffix);
void writeClockWithSuffixOfMinute(std::optional<int> minutes, std::string& text);

// The minute of the day, 0 .. 1440, that formatClock(hours) shows (its hour
// 24 is 1440); none when it shows "-----".
std::optional<int> plainClockMinutes(double hours);

// The minute of the day, 0 .. 1439, that formatClockWithSuffix(hours) shows;
// none when it shows "------".
std::optional<int> suffixedClockMinutes(float hours);
