// app/location.h: the place and the start date of a run.
#pragma once

#include <optional>
#include <string_view>

#include "app/state_record.h"

struct SessionState;
struct Platform;

// The states file, read record by record.
inline constexpr std::string_view statesFileName = "STATES.DAT";

// The state prompt of main-menu choice 1: repeats until a postal code is
// found, then sets the location, the start date and the place name limit.
void askStateLocation(SessionState& session, Platform& platform);

// The first record of STATES.DAT whose code equals `entry` (letters a-z
// compared as A-Z), or none. A file without a whole record shows the
// missing-file screen and leaves for the menu.
std::optional<StateRecord> findStateRecord(SessionState& session, Platform& platform, std::string_view entry);

// Moves the place to the centre of its time zone: latitude 38, and for
// zones 5 to 9 the zone's longitude and accuracy.
void applyZoneCentre(float timeZone, float& longitude, float& latitude, float& accuracyMinutes);

// The run's dates from today's date: the start (the first of the month for
// a monthly run), the months of the run (1 or 2) and the first table block.
void setUpStartDate(SessionState& session, Platform& platform, int monthsInRun);

// Cuts placeName to its first 30 characters.
void limitPlaceName(SessionState& session);

// The notice for a rejected entry: shown on row 23 through nine tones, then
// erased.
void showInvalidEntry(Platform& platform);
