// astro/fixed/moon_phase.cpp: the full-moon, new-moon and peak-day marks.
#include "astro/fixed/moon_phase.h"

#include <cmath>
#include <string>

#include "session/session.h"

namespace {

// The month factor of the day count, single as in the day numbers.
constexpr float monthFactor = 30.6f;

// Single constants of the elongation, used in double arithmetic.
constexpr double elongationConstant = 0.4265f;
constexpr double elongationQuadratic = 5.17f;

// The one-character mark of a daylight-saving change day.
constexpr char changeDayMark = '*';

// The elongation is an angle of the sky, so the fraction lit takes the true
// pi: no table value depends on it.
constexpr double degreesToRadians = 3.14159265358979323846 / 180;

// The elongation rounded to whole degrees 0..360, as the marks read it.
float roundedElongation(float meanElongation) {
    return static_cast<float>(std::floor(static_cast<double>(meanElongation) + 0.5));
}

}  // namespace

float meanElongationDegrees(int year, int month, int day) {
    // January and February count as months 13 and 14 of the year before.
    const float y = static_cast<float>(month <= 2 ? year - 1 : year);
    const float m = static_cast<float>(month <= 2 ? month + 12 : month);
    // Each step's right-hand side in double; only the day count, T and E are
    // kept in single between the steps.
    const float n = static_cast<float>(std::floor(365.25 * y) + std::floor(static_cast<double>(monthFactor) * m + monthFactor) +
                                       day - 694038);
    // Julian centuries to 12h UT of the date.
    const double t = static_cast<float>(static_cast<double>(n) / 36525);
    // 350.737486 degrees + 445267.1 degrees per century: 1236 whole turns and
    // 307.1 degrees.
    float e = static_cast<float>(1236 * t * 360 + 350.737486);
    e = static_cast<float>(307 * t + e + 6 * t / 60);
    e = static_cast<float>(elongationConstant - elongationQuadratic * t * t / 3600 + e);
    return static_cast<float>(e - 360 * std::floor(static_cast<double>(e) / 360));
}

float elongationDegrees(int year, int month, int day) { return roundedElongation(meanElongationDegrees(year, month, day)); }

double illuminatedFraction(int year, int month, int day) {
    return illuminatedFractionOf(meanElongationDegrees(year, month, day));
}

double illuminatedFractionOf(float meanElongation) {
    const double e = static_cast<double>(meanElongation) * degreesToRadians;
    return (1 - std::cos(e)) / 2;
}

const char* moonPhaseName(int year, int month, int day) { return moonPhaseNameOf(meanElongationDegrees(year, month, day)); }

const char* moonPhaseNameOf(float meanElongation) {
    const float e = roundedElongation(meanElongation);
    // New and full moon as the day marks take them; the quarters over a day's
    // motion of about 12 degrees around 90 and 270.
    if (e >= 354 || e <= 6) return "New Moon";
    if (e >= 174 && e <= 186) return "Full Moon";
    if (e >= 84 && e <= 96) return "First Quarter";
    if (e >= 264 && e <= 276) return "Last Quarter";
    if (e < 84) return "Waxing Crescent";
    if (e < 174) return "Waxing Gibbous";
    if (e < 264) return "Waning Gibbous";
    return "Waning Crescent";
}

void computeDayMark(SessionState& session) {
    DayResult& result = session.day.result;
    result.meanElongationDegrees =
        meanElongationDegrees(static_cast<int>(session.loop.currentYear), static_cast<int>(session.loop.currentMonth),
                              static_cast<int>(session.loop.dayOfMonth));
    if (result.mark == DayMarkKind::ChangeDay) {
        session.day.dayMark.assign(1, changeDayMark);
        return;
    }
    if (result.mark == DayMarkKind::NewMoon || result.mark == DayMarkKind::FullMoon) {
        result.mark = DayMarkKind::PeakDay;
    } else {
        const float e = roundedElongation(result.meanElongationDegrees);
        if (e >= 354 || e <= 6)
            result.mark = DayMarkKind::NewMoon;
        else if (e >= 174 && e <= 186)
            result.mark = DayMarkKind::FullMoon;
        else if ((e >= 138 && e <= 173) || (e >= 330 && e <= 353) || (e >= 7 && e <= 30) || (e >= 187 && e <= 210))
            result.mark = DayMarkKind::PeakDay;
        else
            result.mark = DayMarkKind::None;
    }
    session.day.dayMark.assign(1, markCharacter(result.mark, session.options));
}

char markCharacter(DayMarkKind mark, const RunOptions& options) {
    switch (mark) {
    case DayMarkKind::FullMoon:
        return static_cast<char>(options.fullMoonSymbol);
    case DayMarkKind::NewMoon:
        return static_cast<char>(options.newMoonSymbol);
    case DayMarkKind::PeakDay:
        return static_cast<char>(options.peakDaySymbol);
    case DayMarkKind::ChangeDay:
        return changeDayMark;
    case DayMarkKind::None:
        break;
    }
    return ' ';
}
