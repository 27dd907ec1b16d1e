// astro/standard_horizon_sun.h: sunrise and sunset of an own place at the
// standard horizon.
//
// The sun's upper limb touches the horizon when its centre is 50' below the
// geometric horizon (34' of refraction and 16' of radius). Each event is
// iterated on its time with the sun's position at the event itself, so that
// the sun is as accurate near the polar circles as in the middle latitudes.
#pragma once

#include <optional>

struct SessionState;

enum class SunEvent { Rise, Set };

// The event's local clock hours within the day (0 <= h < 24) for the own
// place (its decimal latitude and longitude) on dayNumber with the
// clock timeZone - dstInEffect; none when the sun does not reach the horizon
// on that day.
std::optional<double> standardHorizonSunEvent(const SessionState& session, SunEvent event);

// sunriseText, sunsetText and their suffixes for the own place; "-----" for
// an event the day does not have.
void computeStandardHorizonSunTimes(SessionState& session);
