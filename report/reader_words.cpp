#include "report/reader_words.h"

#include <array>
#include <map>
#include <mutex>

#include "platform/icu/icu_locale_data.h"
#include "platform/reader_clock.h"

namespace {

// The locale data's calendar words of each language, read once.
struct CalendarWords {
    std::array<std::string, 12> months;
    std::array<std::string, 7> weekdays;
};

const CalendarWords& calendarWords() {
    static std::mutex lock;
    static std::map<std::string, CalendarWords> byLanguage;
    const std::string language = readerLanguage();
    const std::lock_guard<std::mutex> hold(lock);
    auto known = byLanguage.find(language);
    if (known == byLanguage.end())
        known = byLanguage.emplace(language, CalendarWords{monthNames(language), weekdayAbbreviations(language)}).first;
    return known->second;
}

}  // namespace

std::string readerMonthName(int month) {
    if (month < 1 || month > 12) return "";
    return calendarWords().months[static_cast<std::size_t>(month - 1)];
}

std::string readerWeekdayName(int weekday) {
    if (weekday < 1 || weekday > 7) return "";
    return calendarWords().weekdays[static_cast<std::size_t>(weekday - 1)];
}

std::string hourLabel(int hour) {
    if (readerClock() == ClockHours::twentyFour) {
        const std::string digits = std::to_string(hour);
        return hour < 10 ? "0" + digits : digits;
    }
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(twelve) + (hour % 24 < 12 ? "a" : "p");
}
