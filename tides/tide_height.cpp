#include "tides/tide_height.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;
constexpr std::int64_t secondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The index of the instant's year in the constituents' yearly arguments,
// and the hours into that year.
struct YearPlace {
    std::size_t index = 0;
    double hours = 0;
};

YearPlace yearPlaceOf(const TideHarmonics& harmonics, std::int64_t utcSeconds) {
    const UtcYearTime time = utcYearTimeOf(utcSeconds);
    if (time.year < harmonics.firstYear || time.year > harmonics.lastYear)
        throw std::out_of_range("the tide stations' database predicts " + std::to_string(harmonics.firstYear) +
                                " to " + std::to_string(harmonics.lastYear) + ", not " + std::to_string(time.year));
    return {static_cast<std::size_t>(time.year - harmonics.firstYear), static_cast<double>(time.secondsIntoYear) / 3600.0};
}

}  // namespace

UtcYearTime utcYearTimeOf(std::int64_t utcSeconds) {
    const std::int64_t days = utcSeconds >= 0 ? utcSeconds / secondsPerDay : -((-utcSeconds + secondsPerDay - 1) / secondsPerDay);
    // The year of the day: civil-from-days, only its year.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    const std::int64_t year = yearOfEra + era * 400 + (shiftedMonth >= 10 ? 1 : 0);
    return {static_cast<int>(year), utcSeconds - daysFromCivil(year, 1, 1) * secondsPerDay};
}

std::int64_t utcSecondsOfDate(int year, int month, int day) { return daysFromCivil(year, month, day) * secondsPerDay; }

double tideHeightAt(const TideHarmonics& harmonics, std::int64_t utcSeconds) {
    const YearPlace at = yearPlaceOf(harmonics, utcSeconds);
    double height = harmonics.datumOffset;
    for (const TideConstituent& c : harmonics.constituents) {
        const double phase = c.speedDegreesPerHour * at.hours + c.equilibriumDegrees[at.index] - c.epochDegrees;
        height += c.nodeFactors[at.index] * c.amplitude * std::cos(std::fmod(phase, 360.0) * radiansPerDegree);
    }
    return height;
}

double tideRiseAt(const TideHarmonics& harmonics, std::int64_t utcSeconds) {
    const YearPlace at = yearPlaceOf(harmonics, utcSeconds);
    double rise = 0;
    for (const TideConstituent& c : harmonics.constituents) {
        const double phase = c.speedDegreesPerHour * at.hours + c.equilibriumDegrees[at.index] - c.epochDegrees;
        rise -= c.nodeFactors[at.index] * c.amplitude * c.speedDegreesPerHour * radiansPerDegree *
                std::sin(std::fmod(phase, 360.0) * radiansPerDegree);
    }
    return rise;
}
