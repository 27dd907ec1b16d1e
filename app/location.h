// app/location.h: the place and the start date of a run.
#pragma once

#include <optional>
#include <string_view>

#include "app/places/run_place.h"
#include "app/places/state_position.h"
#include "app/places/state_record.h"
#include "platform/system_date.h"

struct SessionState;
struct Platform;

// The states file, read record by record.
inline constexpr std::string_view statesFileName = "STATES.DAT";

// The state prompt of main-menu choice 1: repeats until a postal code is
// found in STATES.DAT and returns the state (its code in capitals, with its
// record) at `position`, the centre of its time zone or its own geographic
// centre.
StatePlace askState(SessionState& session, Platform& platform, StatePosition position = StatePosition::ZoneCentre);

// The location fields from a state's record (`code` as typed): name,
// position, zone, accuracy and its plural wording. At the zone centre
// (`ZoneCentre`, except for Hawaii and Alaska, which keep their own) or at the
// record's own position, the state's geographic centre, with the accuracy
// worked out from its extremes around it. dstObserved waits for the run's
// start year.
void applyStateRecord(SessionState& session, const StateRecord& record, std::string_view code,
                      StatePosition position);

// The preset place (Indianapolis, Indiana) with its singular accuracy
// wording; dstObserved waits for the run's start year.
void setPresetLocation(SessionState& session);

// The first record of STATES.DAT whose code equals `entry` (letters a-z
// compared as A-Z), or none. A file without a whole record is a failure of
// its own (fileTooShort), reported to the run's hooks.
std::optional<StateRecord> findStateRecord(SessionState& session, Platform& platform, std::string_view entry);

// Moves the place to the centre of its time zone: latitude 38, and for
// zones 5 to 9 the zone's longitude and accuracy.
void applyZoneCentre(float timeZone, float& longitude, float& latitude, float& accuracyMinutes);

// The run's dates from its first day `start`: the start (the first of the
// month for a monthly run), the months of the run and the first table block.
void setUpStartDate(SessionState& session, CalendarDate start, int monthsInRun);

// Cuts placeName to its first 30 characters.
void limitPlaceName(SessionState& session);

// The notice for a rejected entry: shown on row 23 through nine tones, then
// erased.
void showInvalidEntry(Platform& platform);
