// astro/clock_text.cpp: event times as clock texts.
#include "astro/clock_text.h"

#include <cmath>
#include <string_view>

#include "astro/run_tables.h"

namespace {

// One sidereal day in solar hours, the single value 23.93440055847168.
// Adding it to a negative sun time is the same as adding 24 sidereal hours
// before the sidereal sum is scaled to solar hours.
constexpr double siderealDayHours = 23.9344f;

// The texts for a time that cannot be shown at all.
const char* const noPlainTime = "-----";
const char* const noSuffixedTime = "------";

using clockText::putClockDigits;
using clockText::twelveHourForm;

// v less its whole days of 24 h, 0 <= r <= 24 (24 only when a remainder just
// below zero rounds up).
double wholeDaysDropped(double v) {
    const double r = std::fmod(v, 24.0);
    return r < 0 ? r + 24 : r;
}

// A plain clock time in 0 <= v <= 24, or NaN when there is none to show.
double plainClockValue(double v) {
    if (!std::isfinite(v)) return std::nan("");
    if (v < 0) v = v + siderealDayHours;
    // Up to 24 the texts are those of the digit tables as they stand; beyond,
    // and below zero even after the sidereal day, the whole days are dropped.
    if (v < 0 || v > 24) v = wholeDaysDropped(v);
    return v;
}

// The hour 0..24 and the truncated minute 0..59 of a clock value.
struct HourAndMinute {
    int hour = 0;
    int minute = 0;
};

HourAndMinute plainHourAndMinute(double v) {
    const int h = static_cast<int>(std::floor(v));
    return {h, static_cast<int>(std::floor((v - h) * 60))};
}

// The suffixed clock value in 0 <= v < 24, or NaN when there is none to show.
float suffixedClockValue(float hours) {
    if (!std::isfinite(hours)) return std::nanf("");
    float v = hours;
    if (v < 0 || v >= 24) {
        // Outside the day (a moon time a minute before midnight can come out
        // just below zero): drop whole days; a remainder that rounds up to 24
        // is midnight.
        v = static_cast<float>(wholeDaysDropped(v));
        if (v >= 24) v = 0;
    }
    return v;
}

HourAndMinute suffixedHourAndMinute(float v) {
    const int h = static_cast<int>(std::floor(v));
    return {h, static_cast<int>(std::floor((v - static_cast<float>(h)) * 60))};
}

}  // namespace

void writeClock(double hours, std::string& text) {
    const double v = plainClockValue(hours);
    if (std::isnan(v)) {
        text.assign(noPlainTime);
        return;
    }
    const HourAndMinute t = plainHourAndMinute(v);
    // Resizing a text of the day that already has its width does nothing.
    text.resize(5);
    putClockDigits(twelveHourForm(t.hour), t.minute, text.data());
}

void writeClockSuffix(double hours, std::string& suffix) {
    const double v = plainClockValue(hours);
    if (std::isnan(v)) {
        suffix.assign(1, ' ');
        return;
    }
    const int h = static_cast<int>(std::floor(v));
    suffix.resize(1);
    suffix[0] = h >= 12 && h < 24 ? 'p' : 'a';
}

void writeClockWithSuffix(float hours, std::string& text) {
    const float v = suffixedClockValue(hours);
    if (std::isnan(v)) {
        text.assign(noSuffixedTime);
        return;
    }
    const HourAndMinute t = suffixedHourAndMinute(v);
    text.resize(6);
    putClockDigits(twelveHourForm(t.hour), t.minute, text.data());
    text[5] = v >= 12 ? 'p' : 'a';
}

std::string formatClock(double hours) {
    std::string text;
    writeClock(hours, text);
    return text;
}

std::string clockSuffix(double hours) {
    std::string suffix;
    writeClockSuffix(hours, suffix);
    return suffix;
}

std::string formatClockWithSuffix(float hours) {
    std::string text;
    writeClockWithSuffix(hours, text);
    return text;
}

std::optional<int> plainClockMinutes(double hours) {
    const double v = plainClockValue(hours);
    if (std::isnan(v)) return std::nullopt;
    const HourAndMinute t = plainHourAndMinute(v);
    return t.hour * 60 + t.minute;
}

std::optional<int> suffixedClockMinutes(float hours) {
    const float v = suffixedClockValue(hours);
    if (std::isnan(v)) return std::nullopt;
    const HourAndMinute t = suffixedHourAndMinute(v);
    return t.hour * 60 + t.minute;
}
