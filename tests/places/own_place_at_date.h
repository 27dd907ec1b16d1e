// tests/places/own_place_at_date.h: a session at an own place on one day,
// with the day's clock decided as the day loop decides it.
#pragma once

#include <string>

#include "app/places/place.h"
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
    static const SystemTimeZones zones;
    SessionState session;
    // The zone's clock for the day's year and one on either side, as a run reads it.
    applyPlace(Place{p.name, p.latitude, p.longitude, zoneClock(p.zone, zones), p.name}, session, d.year - 1, d.year + 1);
    session.loop.currentYear = static_cast<float>(d.year);
    session.loop.currentMonth = static_cast<float>(d.month);
    session.loop.dayOfMonth = static_cast<float>(d.day);
    session.loop.dayNumber = computeDayNumber(d.month, d.year, d.day);
    session.loop.weekday = static_cast<float>(weekdayOf(session.loop.dayNumber));
    applyDaylightSavingRule(session);
    return session;
}
