// app/own_place_location.h: a run for a place of the user's own.
#pragma once

#include "app/place.h"

struct SessionState;
struct Platform;

// The place with the start date from today, over two months as for the
// preset place, and the place name limit.
void locateOwnPlace(SessionState& session, Platform& platform, const Place& place);
