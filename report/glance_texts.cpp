/*
 * Turns a day's clock times, rating, moon, place name and date into short texts for the reader.
 * Minutes are first wrapped into one day, so times of the days either side read as plain clock
 * times; spanWords alone also looks at the unwrapped distance. The 12-hour functions ask for the
 * reader's clock at each call and hand over to clock24 when it is the 24-hour one. Phase names
 * come in two steps, a fixed key and its translation, and moonWords joins the translated one with
 * the lit percentage.
 */
#include "report/glance_texts.h"

#include <cmath>

#include "platform/reader_clock.h"
#include "report/export_fields.h"
#include "report/reader_words.h"

namespace {

constexpr int minutesPerDay = 1440;
constexpr int mostStars = 4;
constexpr std::string_view filledStar = "\u2605";
constexpr std::string_view hollowStar = "\u2606";

// The minute of the clock 0 .. 1439.
int minuteOfDay(int minutes) { return ((minutes % minutesPerDay) + minutesPerDay) % minutesPerDay; }

bool beforeNoon(int minutes) { return minuteOfDay(minutes) < minutesPerDay / 2; }

std::string_view halfOfDay(int minutes) { return beforeNoon(minutes) ? translated(" a.m.") : translated(" p.m."); }

bool onTwentyFourHours() { return readerClock() == ClockHours::twentyFour; }

}  // namespace

std::string shortClock(int minutes) {
    if (onTwentyFourHours()) return clock24(minutes);
    const int m = minuteOfDay(minutes);
    // Hours 0 and 12 both read as 12: minute 5 gives 12:05, and minute 785 (hour 13) gives 1:05.
    const int hour = m / 60 % 12 == 0 ? 12 : m / 60 % 12;
    // H:MM or HH:MM, the hour 1 .. 12.
    char text[5];
    char* at = text;
    if (hour >= 10) *at++ = static_cast<char>('0' + hour / 10);
    *at++ = static_cast<char>('0' + hour % 10);
    *at++ = ':';
    // The string is built from the range up to the returned end, so the five characters of "12:05"
    // fill the buffer with no room needed for a NUL.
    return std::string(text, putTwoDigits(at, m % 60));
}

std::string clockWords(int minutes) {
    if (onTwentyFourHours()) return clock24(minutes);
    std::string text = shortClock(minutes);
    text += halfOfDay(minutes);
    return text;
}

std::string clock24(int minutes) {
    const int m = minuteOfDay(minutes);
    char text[5];
    char* at = putTwoDigits(text, m / 60);
    *at++ = ':';
    return std::string(text, putTwoDigits(at, m % 60));
}

std::string spanWords(const PeriodEvent& period) {
    const int start = period.start.minutes;
    const int end = period.end.minutes;
    if (onTwentyFourHours()) return clock24(start) + "-" + clock24(end);
    // The half of the day is named once only when both ends share it and lie under 12 hours apart.
    // From 60 to 1500 both ends are a.m., but the 1440 minutes between them make each end carry
    // its own.
    if (beforeNoon(start) == beforeNoon(end) && end - start < minutesPerDay / 2)
        return shortClock(start) + "-" + clockWords(end);
    return clockWords(start) + "-" + clockWords(end);
}

std::string ratingStars(int stars) {
    std::string text;
    for (int k = 0; k < mostStars; ++k) text += k < stars ? filledStar : hollowStar;
    return text;
}

std::string filledStars(int stars) {
    std::string text;
    for (int k = 0; k < stars && k < mostStars; ++k) text += filledStar;
    return text;
}

std::string_view principalPhaseName(sky::PrincipalPhase phase) {
    switch (phase) {
    case sky::PrincipalPhase::NewMoon:
        return translatable("new moon");
    case sky::PrincipalPhase::FirstQuarter:
        return translatable("first quarter");
    case sky::PrincipalPhase::FullMoon:
        return translatable("full moon");
    // Leaves the switch for the return below it, which gives every path a value.
    case sky::PrincipalPhase::LastQuarter:
        break;
    }
    return translatable("last quarter");
}

// Each bound belongs to the phase after it: exactly 90 is already waxing gibbous.
std::string_view phaseOfElongation(double elongationDegrees) {
    if (elongationDegrees < 90) return translatable("waxing crescent");
    if (elongationDegrees < 180) return translatable("waxing gibbous");
    if (elongationDegrees < 270) return translatable("waning gibbous");
    return translatable("waning crescent");
}

std::string principalPhaseWords(sky::PrincipalPhase phase) { return translated(principalPhaseName(phase).data()); }

std::string elongationPhaseWords(double elongationDegrees) {
    return translated(phaseOfElongation(elongationDegrees).data());
}

std::string litPercent(double litFraction) {
    // Rounds halves up, so 0.776 gives 78% and 0.996 already reads 100%.
    return std::to_string(static_cast<int>(std::floor(litFraction * 100 + 0.5))) + "%";
}

std::string moonWords(const MoonOfDay& moon) {
    const std::string lit = filledIn(translated("{1} lit"), {litPercent(moon.litFraction)});
    if (moon.phase)
        return filledIn(translated("{1} at {2}, {3}"),
                        {principalPhaseWords(moon.phase->phase), clockWords(moon.phase->time.minutes), lit});
    return elongationPhaseWords(moon.elongationDegrees) + ", " + lit;
}

std::string readablePlaceName(const std::string& tablesName) {
    std::string text;
    std::size_t blanks = 0;
    for (const char c : tablesName) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        // Blanks are written only once a further character follows, which drops those at either
        // end.
        if (!text.empty()) text += blanks >= 2 ? ", " : (blanks == 1 ? " " : "");
        blanks = 0;
        text += c;
    }
    return text;
}

std::string dayWords(const DayRecord& record) { return weekdayWords(record) + " " + isoDate(record); }

std::string weekdayWords(const DayRecord& record) {
    if (readerLanguage() == "en") return std::string(weekdayText(record));
    return readerWeekdayName(record.weekday);
}
