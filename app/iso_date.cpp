#include "app/iso_date.h"

#include <cstdio>

#include "astro/calendar.h"

namespace {

// The numbers of a text of the form YYYY-MM-DD, month 1..12 and day 1..99.
std::optional<CalendarDate> isoDateFields(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const CalendarDate date{number(5, 2), number(8, 2), number(0, 4)};
    if (date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    return date;
}

}  // namespace

std::optional<CalendarDate> readIsoDate(const std::string& text) {
    const std::optional<CalendarDate> date = isoDateFields(text);
    if (!date || date->day > monthLengthOf(date->month, date->year)) return std::nullopt;
    return date;
}

std::optional<int> monthLengthOfIsoDate(const std::string& text) {
    const std::optional<CalendarDate> date = isoDateFields(text);
    if (!date) return std::nullopt;
    const int length = monthLengthOf(date->month, date->year);
    if (date->day <= length) return std::nullopt;
    return length;
}

std::string isoDateRefusal(const std::string& text) {
    if (const std::optional<int> length = monthLengthOfIsoDate(text))
        return "there is no such day (that month has " + std::to_string(*length) + " days)";
    return "give a date as YYYY-MM-DD";
}

std::optional<CalendarDate> readIsoMonth(const std::string& text) {
    // A month is its first day's date without the day.
    if (text.size() != 7) return std::nullopt;
    return readIsoDate(text + "-01");
}

std::string isoDateText(CalendarDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string isoMonthText(CalendarDate date) { return isoDateText(date).substr(0, 7); }
