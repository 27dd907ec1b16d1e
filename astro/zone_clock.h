// astro/zone_clock.h: a place's clock from the periods of its time zone.
#pragma once

#include <vector>

struct ClockPeriod;
struct DayResults;
struct SessionState;

// Marks the day a change day: the "*" mark, and dstChangeMark for the note
// under the table.
void markChangeDay(DayResults& day);

// The period in force at local noon of `dayNumber`: the clock at noon
// decides the day, so the day a shift begins is already shifted and the day
// it ends no longer is, as with the US rule.
const ClockPeriod& clockAtLocalNoon(const std::vector<ClockPeriod>& clock, double dayNumber);

// timeZone and dstInEffect for the current day from zoneClock (which must
// not be empty); a day whose clock offset at noon differs from the day
// before's is a change day ("*", dstChangeMark), also where the offset
// changes without daylight saving (Nome's Bering to Yukon time of 1983).
void applyZoneClock(SessionState& session);
