// astro/daylight_saving.h: the daylight-saving rule.
#pragma once

#include <string_view>

struct SessionState;

// Whether the place of postal code `code` observes daylight saving time in
// `year`. The preset place is asked for with the code "IN".
bool observesDaylightSaving(std::string_view code, int year);

// Decides dstInEffect for the current day and marks a change day ("*",
// dstChangeMark). Run at the start of every day, before its events.
void applyDaylightSavingRule(SessionState& session);
