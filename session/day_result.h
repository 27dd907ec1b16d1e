// session/day_result.h: one day's results as values.
//
// The day step fills a DayResult; the clock texts of the pages and tables and
// the exports' records are made from it. Every time is a minute of local clock
// time, daylight saving included, counted from the local midnight that starts
// the day, truncated to the minute as the clock texts show it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The mark of a day in the tables.
enum class DayMarkKind { None, FullMoon, NewMoon, PeakDay, ChangeDay };

// The order of the tables' period columns: Minor A.M., Major A.M., Minor P.M.,
// Major P.M.
enum class PeriodSlot : int { MinorAm = 0, MajorAm = 1, MinorPm = 2, MajorPm = 3 };

// What became of one of the moon's events on the day. An own place's are At,
// NeverCrosses (its moonrise only) and Missed.
enum class MoonEventKind {
    At,            // it happens at `minutes`
    NeverCrosses,  // the moon stays above or below the horizon all day ("......")
    Missed,        // it does not happen within the day ("------")
    MissedAgain,   // missed as on the day computed before ("12:01a", shown as 12:01 a.m.)
};

// Before any day is computed an event stands At minute 0, so that the first
// day's miss is an ordinary one.
struct MoonEventResult {
    MoonEventKind kind = MoonEventKind::At;
    int minutes = 0;  // 0 .. 1439 with At; 1 (the minute "12:01a" shows) with MissedAgain
};

// The minute the tables show for a missed-again moon event.
inline constexpr int missedAgainMinutes = 1;

// An own place's day is found at the instants of its events, each shown in
// the clock the place had at that instant (see OwnPlaceTimes).

// The sun over an own place's local day, by its altitude.
enum class SunDayState {
    Normal,      // its upper limb crosses the horizon: it rises or sets that day
    PolarDay,    // above the horizon all day
    PolarNight,  // below it all day
};

// The moon likewise.
enum class MoonDayState {
    Crosses,     // it rises or sets that day
    UpAllDay,    // above the horizon all day
    DownAllDay,  // below it all day
};

// A time as an own place's clock showed it at an instant.
struct ClockMinute {
    // Minutes of the clock from the local midnight that starts the day,
    // truncated: 0 .. 1439 for an event of the day; a period's start or end
    // may lie before 0 or from 1440 on (the clock of the day before or after).
    int minutes = 0;
    int utcOffsetMinutes = 0;  // the clock's offset from UTC at that instant, daylight saving included
    bool operator==(const ClockMinute&) const = default;
};

// The events of one kind in an own place's day, in time order: usually one
// or none, two on a rare day (a moon's day shorter than the calendar day, a
// day of 25 hours).
class ClockMinutes {
public:
    // The most kept; a day has fewer.
    static constexpr int capacity = 4;

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ClockMinute& operator[](int i) const { return at_[static_cast<std::size_t>(i)]; }
    const ClockMinute* begin() const { return at_.data(); }
    const ClockMinute* end() const { return at_.data() + count_; }
    // The first of the day, which the tables show; none on a day without one.
    std::optional<ClockMinute> first() const { return empty() ? std::nullopt : std::optional(at_[0]); }

    // Appends a later time (ignored when full).
    void add(ClockMinute time) {
        if (count_ < capacity) at_[static_cast<std::size_t>(count_++)] = time;
    }

private:
    std::array<ClockMinute, capacity> at_{};
    int count_ = 0;
};

// A solunar period of the day's list: a major one lasts two hours and a
// minor one an hour around its centre, in real time also across a change of
// the clock. Its centre is on the day (0 .. 1439); its start or end may lie
// before 0 or from 1440 on. `slot` names the table slot that shows it: the
// first major (minor) centred before noon takes the A.M. slot of its kind,
// the first from noon on the P.M. slot; a third period of a kind, or a second
// in the same half of the day, takes none.
struct PeriodEvent {
    bool major = false;
    ClockMinute start, centre, end;
    std::optional<PeriodSlot> slot;
};

// The periods of one local day in the order of their centres. Every period of
// a run comes from one transit of the moon (a major) or one point half-way
// between two transits (a minor), moved earlier by the solar-lunar offset of
// the date the transit or half-way point falls on, and is listed on the date
// its centre falls on and on no other: the run's periods are these lists one
// after the other, each period once.
class DayPeriods {
public:
    // The most a day holds: three majors and three minors on a day of 25
    // hours, with room to spare.
    static constexpr int capacity = 8;

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const PeriodEvent& operator[](int i) const { return at_[static_cast<std::size_t>(i)]; }
    const PeriodEvent* begin() const { return at_.data(); }
    const PeriodEvent* end() const { return at_.data() + count_; }

    // Puts a period in among the others by its centre (ignored when full);
    // the slots are named afresh.
    void add(const PeriodEvent& period) {
        if (count_ == capacity) return;
        int i = count_++;
        for (; i > 0 && at_[static_cast<std::size_t>(i - 1)].centre.minutes > period.centre.minutes; --i)
            at_[static_cast<std::size_t>(i)] = at_[static_cast<std::size_t>(i - 1)];
        at_[static_cast<std::size_t>(i)] = period;
        nameSlots();
    }

    // The period the table's slot shows, if any.
    const PeriodEvent* inSlot(PeriodSlot slot) const {
        for (const PeriodEvent& period : *this)
            if (period.slot == slot) return &period;
        return nullptr;
    }

    // Whether a period takes no slot (the tables mark such a day).
    bool overflows() const {
        for (const PeriodEvent& period : *this)
            if (!period.slot) return true;
        return false;
    }

private:
    static constexpr int noonMinutes = 720;

    void nameSlots() {
        std::array<bool, 4> taken{};
        for (int i = 0; i < count_; ++i) {
            PeriodEvent& period = at_[static_cast<std::size_t>(i)];
            const bool afternoon = period.centre.minutes >= noonMinutes;
            const PeriodSlot slot = period.major ? (afternoon ? PeriodSlot::MajorPm : PeriodSlot::MajorAm)
                                                 : (afternoon ? PeriodSlot::MinorPm : PeriodSlot::MinorAm);
            bool& held = taken[static_cast<std::size_t>(slot)];
            period.slot = held ? std::nullopt : std::optional(slot);
            held = true;
        }
    }

    std::array<PeriodEvent, capacity> at_{};
    int count_ = 0;
};

// An own place's day at the instants of its events: every event of the local
// calendar day (local midnight to the next one, 23 or 25 hours on a change
// day), each with the clock's offset at its instant, and the states of the
// sun and the moon. The DayResult's own fields hold the first event of each
// kind, which the tables show.
struct OwnPlaceTimes {
    SunDayState sun = SunDayState::Normal;
    MoonDayState moon = MoonDayState::Crosses;
    ClockMinutes sunrises, sunsets;
    ClockMinutes moonrises, moonsets;
    ClockMinutes upperTransits, lowerTransits;
};

struct DayResult {
    int year = 0;
    int month = 0;    // 1 .. 12
    int day = 0;      // 1 .. 31
    int weekday = 0;  // 1 Sunday .. 7 Saturday

    // Sunrise and sunset, 0 .. 1440 (1440: the midnight that ends the day);
    // none when the sun does not reach the horizon ("-----").
    std::optional<int> sunrise;
    std::optional<int> sunset;

    MoonEventResult moonrise;
    MoonEventResult moonUpperTransit;  // "Moon is up at"
    MoonEventResult moonLowerTransit;  // "Moon is down at"
    // Moonset, 0 .. 1439, searched beside the three above when the run asks
    // for it (RunOptions::withMoonset); no look-back.
    std::optional<int> moonset;

    // The centre of the period each table slot shows, 0 .. 1440; none where
    // the slot stays empty ("12:00" at a state and the preset place, whose
    // fixed formulas place the slots; "-----" at an own place, whose slots
    // are those of `periods`).
    std::array<std::optional<int>, 4> periodCentres;

    // The day's periods, each period of the run on one day only; every
    // output that lists periods reads them from here.
    DayPeriods periods;

    DayMarkKind mark = DayMarkKind::None;
    // The moon's mean elongation from the sun at 12h UT of the date, degrees
    // 0 <= E < 360, from which the marks, the phase and the lit fraction come.
    float meanElongationDegrees = 0;

    bool dstInEffect = false;
    int utcOffsetMinutes = 0;  // local clock minus UTC on this day, daylight saving included

    // An own place's day at its instants; none for a state and the preset place.
    std::optional<OwnPlaceTimes> ownPlaceTimes;
};
