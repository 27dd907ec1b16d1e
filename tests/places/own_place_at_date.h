// tests/places/own_place_at_date.h: a session at an own place on one day,
// with the day's clock decided as the day loop decides it.
#pragma once

#include <map>
#include <string>

#include "app/place.h"
#include "session/session.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "platform/zones/system_time_zones.h"

struct PlaceCase {
    const char* name;
    const char* zone;
    double latitude, longitude;
};

struct DateCase {
    int year, month, day;
};

// The session on that day: the place applied, dayNumber and the date set,
// and the day's daylight-saving rule run.
inline SessionState ownPlaceOn(const PlaceCase& p, const DateCase& d) {
    // A zone's clock is read once: reading it samples two centuries.
    static const SystemTimeZones zones;
    static std::map<std::string, PlaceClock> clocks;
    auto clock = clocks.find(p.zone);
    if (clock == clocks.end()) clock = clocks.emplace(p.zone, zoneClock(p.zone, zones)).first;
    SessionState session;
    applyPlace(Place{p.name, p.latitude, p.longitude, clock->second, p.name}, session);
    session.loop.currentYear = static_cast<float>(d.year);
    session.loop.currentMonth = static_cast<float>(d.month);
    session.loop.dayOfMonth = static_cast<float>(d.day);
    session.loop.dayNumber = computeDayNumber(d.month, d.year, d.day);
    session.loop.weekday = static_cast<float>(weekdayOf(session.loop.dayNumber));
    applyDaylightSavingRule(session);
    return session;
}
