// astro/sky/own_place_clock.h: an own place's clock at instants of Universal
// Time, around one local date.
//
// A zone of the time-zone database changes its clock at the instants its
// periods start; a fixed UTC offset with the United States' rule changes at
// 2:00 of the local clock on the rule's change days (2:00 standard time when
// daylight saving begins, 2:00 daylight time when it ends); a fixed offset
// without a rule never changes.
//
// An instant belongs to the date its clock shows then. The local calendar
// day of a date is the span from the instant the clock first shows the date
// to the instant it last shows it: 24 hours, or 23 or 25 on a day the clock
// jumps forward or back an hour; where the clock jumps over midnight the day
// starts at the jump. Consecutive days meet without a gap; they overlap only
// where the clock goes back across a midnight (Havana's 01:00 back to 00:00,
// whose first hour after midnight the day before's span holds too), and
// there the clock's date at each instant tells the two apart.
#pragma once

#include <array>

#include "astro/sky/sky_time.h"
#include "session/day_result.h"

struct SessionState;

// The clock of an own place from a few days before a date to a few days
// after it (three days either side: enough for every event of the date and
// the periods around its midnights).
class DayClock {
public:
    // The clock of the session's own place (which must be set) around the
    // date `dayNumber` counts (a whole day number).
    static DayClock around(const SessionState& session, double dayNumber);

    // The clock's offset from UTC at an instant, seconds (ahead of UTC
    // positive).
    int utcOffsetSecondsAt(sky::Instant at) const;

    // The date's local calendar day as a window of Universal Time: every
    // instant the clock shows the date lies in it.
    sky::TimeWindow localDay() const;

    // The clock at an instant: its minute from the date's midnight
    // (truncated; before 0 or from 1440 on in the days before and after) and
    // its offset.
    ClockMinute reading(sky::Instant at) const;

    // Whether the clock shows the date at an instant (its reading's minute
    // is 0 .. 1439).
    bool showsTheDate(sky::Instant at) const;

    // Whether a reading of this clock is of the date (its minute is
    // 0 .. 1439).
    static bool isOfTheDate(const ClockMinute& reading) { return reading.minutes >= 0 && reading.minutes < minutesOfTheDate; }

private:
    static constexpr int minutesOfTheDate = 1440;

    // From `start` on, up to the next stretch's start, the clock is
    // `utcOffsetSeconds` ahead of UTC: `offsetDays` days, and
    // `utcOffsetMinutes` minutes rounded (as readings give it).
    struct Stretch {
        double startJulianDay = 0;
        int utcOffsetSeconds = 0;
        int utcOffsetMinutes = 0;
        double offsetDays = 0;
    };
    // The most stretches kept: a zone changes its clock a few times a year.
    static constexpr int capacity = 8;

    // The stretch in force at an instant.
    const Stretch& stretchAt(sky::Instant at) const;
    // The instants the clock first and last reaches `midnightReading` (a
    // Julian Day as the clock reads it).
    sky::Instant firstReaching(double midnightReading) const;
    sky::Instant lastReaching(double midnightReading) const;
    void add(double startJulianDay, int utcOffsetSeconds);

    std::array<Stretch, capacity> stretches_{};
    int count_ = 0;
    double midnightReading_ = 0;  // the date's 0h as a Julian Day of the clock's reading
};
