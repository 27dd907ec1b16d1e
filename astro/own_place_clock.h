// astro/own_place_clock.h: an own place's clock at instants of Universal
// Time, around one local date.
//
// A zone of the time-zone database changes its clock at the instants its
// periods start; a fixed UTC offset with the United States' rule changes at
// 2:00 of the local clock on the rule's change days (2:00 standard time when
// daylight saving begins, 2:00 daylight time when it ends); a fixed offset
// without a rule never changes.
//
// The local calendar day of a date is the span from the instant the clock
// last reaches the date's midnight to the instant it last reaches the next
// midnight: 24 hours, or 23 or 25 on a day the clock jumps forward or back
// an hour; where the clock jumps over midnight the day starts at the jump.
// Consecutive days meet without a gap or an overlap.
#pragma once

#include <array>

#include "astro/sky_time.h"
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

    // The date's local calendar day as a window of Universal Time.
    sky::TimeWindow localDay() const;

    // The clock at an instant: its minute from the date's midnight
    // (truncated; before 0 or from 1440 on in the days before and after) and
    // its offset.
    ClockMinute reading(sky::Instant at) const;

private:
    // From `start` on, up to the next stretch's start, the clock is
    // `utcOffsetSeconds` ahead of UTC.
    struct Stretch {
        double startJulianDay = 0;
        int utcOffsetSeconds = 0;
    };
    // The most stretches kept: a zone changes its clock a few times a year.
    static constexpr int capacity = 8;

    // The stretch in force at an instant.
    const Stretch& stretchAt(sky::Instant at) const;
    // The instant the clock last reaches `midnightReading` (a Julian Day as
    // the clock reads it).
    sky::Instant lastReaching(double midnightReading) const;
    void add(double startJulianDay, int utcOffsetSeconds);

    std::array<Stretch, capacity> stretches_{};
    int count_ = 0;
    double midnightReading_ = 0;  // the date's 0h as a Julian Day of the clock's reading
};
