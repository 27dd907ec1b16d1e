// astro/fixed/solunar.h: the solar-lunar offset and the four solunar periods.
//
// Times are decimal hours; a period time is single precision. The offset is
// every place's; the periods here are those of the fixed formulas of the
// states and the preset place (an own place's follow its transits:
// astro/sky/transit_periods.h).
#pragma once

#include <array>
#include <optional>
#include <string>

struct SessionState;

// The four period times of a day in local standard time, before the
// daylight-saving hour; each may fall slightly outside 0..24.
struct SolunarPeriodTimes {
    float upperTransit = 0;  // A, major
    float lowerTransit = 0;  // B, major
    float minusQuarter = 0;  // C, minor: hour angle -90 degrees
    float plusQuarter = 0;   // E, minor: hour angle +90 degrees
    // Whether the moment each time comes from (the transit, the hour angle)
    // falls before the next midnight, in the order above: the formula finds
    // the first after the day's midnight, so a moment from 24 hours on is the
    // next day's own, which that day's formula finds again.
    std::array<bool, 4> fromThisDay{};
};

// The solar-lunar offset of a day, hours (1.02 .. 1.48), from the moon's and
// the sun's longitudes at its 0h UT (radians).
double solunarOffsetHoursOf(double moonLongitude, double sunLongitude);
// The same for the day `dayNumber` counts.
double solunarOffsetHoursOn(float dayNumber);

// solunarOffsetHours from moonLongitude and sunLongitude.
void computeSolunarOffset(SessionState& session);

// What the fixed formula of the periods reads of a day: the moon's right
// ascension at its 0h UT and the next day's, degrees; the sidereal angle at
// its 0h, degrees; its solar-lunar offset, hours.
struct FormulaDay {
    float moonRaToday = 0;
    float moonRaNext = 0;
    float siderealToday = 0;
    double offsetHours = 0;
};

// The day `dayNumber` counts as the day step would hold it.
FormulaDay formulaDayOf(float dayNumber);

// The period times of `day` at the session's place.
SolunarPeriodTimes solunarPeriodTimesOf(const SessionState& session, const FormulaDay& day);

// The period times from moonRaToday, moonRaNext, siderealToday,
// solunarOffsetHours and the place.
SolunarPeriodTimes solunarPeriodTimes(const SessionState& session);

// Where a period's text goes: the half of the day and the time it shows,
// or no time when neither it nor its twin's substitute falls in the day
// ("12:00" then stands in the half opposite the twin).
struct PeriodPlacement {
    bool afternoon = false;     // the P.M. slot
    std::optional<double> hours;  // local clock hours 0..24, daylight saving included
};

// The placement of a period at `time` whose twin is at `twinTime`.
PeriodPlacement solunarPeriodPlacement(float time, float twinTime, float dstInEffect);

// The centre a placement gives its slot: the minute of the day (0 .. 1440) its
// time shows, or none where no time falls in the day.
std::optional<int> placedCentre(const PeriodPlacement& placement);

// Files the text of a period at `time` into `amSlot` (before noon) or
// `pmSlot`; outside the day its twin at `twinTime` moved by about half a
// lunar day stands in, or "12:00" in the half opposite the twin.
void placeSolunarPeriod(float time, float twinTime, float dstInEffect, std::string& amSlot, std::string& pmSlot);

// The four period centres of the day result, each in the slot its placement
// names, then majorAmText, majorPmText, minorAmText and minorPmText.
void computeSolunarPeriods(SessionState& session);
