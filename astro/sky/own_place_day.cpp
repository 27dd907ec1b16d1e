#include "astro/sky/own_place_day.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "astro/day_texts.h"
#include "astro/sky/own_place_clock.h"
#include "astro/sky/sky_events.h"
#include "astro/sky/sky_time.h"
#include "astro/sky/transit_periods.h"
#include "session/session.h"

namespace {

using sky::hoursPerDay;

// The instants of the date, as the clock shows them.
ClockMinutes shownIn(const sky::EventInstants& instants, const DayClock& clock) {
    ClockMinutes shown;
    for (const sky::Instant at : instants)
        if (const ClockMinute reading = clock.reading(at); DayClock::isOfTheDate(reading)) shown.add(reading);
    return shown;
}

SunDayState sunStateOf(sky::SunState state) {
    switch (state) {
    case sky::SunState::PolarDay:
        return SunDayState::PolarDay;
    case sky::SunState::PolarNight:
        return SunDayState::PolarNight;
    case sky::SunState::Normal:
        break;
    }
    return SunDayState::Normal;
}

// Whether the moon is above the horizon all day, below it, or crosses it,
// from its rises and sets over the hours around the day: with none on the
// date, the last crossing before the day tells, or else the first after it.
MoonDayState moonStateOf(const sky::MoonRiseSet& around, const DayClock& clock, sky::TimeWindow day) {
    std::optional<double> lastBefore, firstAfter;
    bool upAfterLastBefore = false, upBeforeFirstAfter = false;
    for (const auto& [instants, rise] : {std::pair{&around.rises, true}, std::pair{&around.sets, false}})
        for (const sky::Instant at : *instants) {
            if (clock.showsTheDate(at)) return MoonDayState::Crosses;
            if (at.julianDayUt < day.start.julianDayUt) {
                if (!lastBefore || at.julianDayUt > *lastBefore) {
                    lastBefore = at.julianDayUt;
                    upAfterLastBefore = rise;
                }
            } else if (!firstAfter || at.julianDayUt < *firstAfter) {
                firstAfter = at.julianDayUt;
                upBeforeFirstAfter = !rise;
            }
        }
    const bool up = lastBefore   ? upAfterLastBefore
                    : firstAfter ? upBeforeFirstAfter
                                 : around.state == sky::MoonState::UpAllWindow;
    return up ? MoonDayState::UpAllDay : MoonDayState::DownAllDay;
}

// A moon event of the tables: the first of the day, or a miss.
MoonEventResult eventOf(const ClockMinutes& shown) {
    if (shown.empty()) return {MoonEventKind::Missed, 0};
    return {MoonEventKind::At, shown[0].minutes};
}

std::optional<int> minutesOf(const ClockMinutes& shown) {
    if (shown.empty()) return std::nullopt;
    return shown[0].minutes;
}

}  // namespace

void computeOwnPlaceDay(SessionState& session, const DayOffsets& offsets) {
    const DayClock clock = DayClock::around(session, session.loop.dayNumber);
    const sky::TimeWindow day = clock.localDay();
    const sky::Observer observer{session.ownPlace->latitudeDegrees, session.ownPlace->longitudeDegrees};
    const sky::SunRiseSet sun = sky::sunRiseSet(observer, day);
    // The moon over the hours around the day too, for the periods of the
    // transits before and after it.
    const sky::TimeWindow around{sky::addDays(day.start, -transitsBeforeDayHours / hoursPerDay),
                                 sky::addDays(day.end, transitsAfterDayHours / hoursPerDay)};
    const sky::MoonRiseSet moon = sky::moonRiseSet(observer, around);

    OwnPlaceTimes times;
    // A date the clock skipped (an empty day) has no time to be polar in.
    const bool skipped = sky::daysBetween(day.start, day.end) <= 0;
    times.sun = skipped ? SunDayState::Normal : sunStateOf(sun.state);
    times.sunrises = shownIn(sun.rises, clock);
    times.sunsets = shownIn(sun.sets, clock);
    times.moon = skipped ? MoonDayState::Crosses : moonStateOf(moon, clock, day);
    times.moonrises = shownIn(moon.rises, clock);
    times.moonsets = shownIn(moon.sets, clock);
    times.upperTransits = shownIn(moon.upperTransits, clock);
    times.lowerTransits = shownIn(moon.lowerTransits, clock);

    DayResult& result = session.day.result;
    result.sunrise = minutesOf(times.sunrises);
    result.sunset = minutesOf(times.sunsets);
    result.moonrise =
        times.moon == MoonDayState::Crosses ? eventOf(times.moonrises) : MoonEventResult{MoonEventKind::NeverCrosses, 0};
    result.moonUpperTransit = eventOf(times.upperTransits);
    result.moonLowerTransit = eventOf(times.lowerTransits);
    result.moonset = session.options.withMoonset ? minutesOf(times.moonsets) : std::nullopt;
    result.periods = periodsFromTransits(moon.upperTransits, moon.lowerTransits, offsets, clock);
    for (std::size_t slot = 0; slot < result.periodCentres.size(); ++slot) {
        const PeriodEvent* period = result.periods.inSlot(static_cast<PeriodSlot>(slot));
        result.periodCentres[slot] = period ? std::optional<int>(period->centre.minutes) : std::nullopt;
    }
    result.ownPlaceTimes = times;
    writeSunTexts(session.day);
    writeMoonTexts(session.day);
    writeOwnPlacePeriodTexts(session.day);
    if (session.ownPlace->twentyFourHourTables) writeTwentyFourHourTexts(session.day);
}
