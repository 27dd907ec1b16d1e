// app/location.h: the place and the start date of a run.
#pragma once

#include <optional>
#include <string_view>

#include "app/state_position.h"
#include "app/state_record.h"
#include "platform/system_date.h"

struct SessionState;
struct Platform;

// The states file, read record by record.
inline constexpr std::string_view statesFileName = "STATES.DAT";

// The state prompt of main-menu choice 1: repeats until a postal code is
// found, then sets the location, the start date and the place name limit.
// `position` chooses the centre of the state's time zone or its own
// geographic centre.
void askStateLocation(SessionState& session, Platform& platform,
                      StatePosition position = StatePosition::ZoneCentre);

// The location fields from a state's record (`code` as typed): name,
// position, zone and accuracy. At the zone centre (`ZoneCentre`, except for
// Hawaii and Alaska, which keep their own) or at the record's own position,
// the state's geographic centre, with the accuracy worked out from its
// extremes around it. dstObserved waits for the run's start year.
void applyStateRecord(SessionState& session, const StateRecord& record, std::string_view code,
                      StatePosition position);

// The place of a found state (`code` in either case) at `position`, then the
// start date from today, daylight saving for its year and the place name
// limit, as the state prompt sets them.
void locateState(SessionState& session, Platform& platform, const StateRecord& record, std::string_view code,
                 StatePosition position);

// The first record of STATES.DAT whose code equals `entry` (letters a-z
// compared as A-Z), or none. A file without a whole record says so on a
// screen of its own and leaves for the menu.
std::optional<StateRecord> findStateRecord(SessionState& session, Platform& platform, std::string_view entry);

// Moves the place to the centre of its time zone: latitude 38, and for
// zones 5 to 9 the zone's longitude and accuracy.
void applyZoneCentre(float timeZone, float& longitude, float& latitude, float& accuracyMinutes);

// The run's dates from today's date: the start (the first of the month for
// a monthly run), the months of the run (1 or 2) and the first table block.
void setUpStartDate(SessionState& session, Platform& platform, int monthsInRun);

// A run set up from today's date that would reach outside the dates the day
// numbers count exactly (see dateInDayNumberRange) is refused: a screen of
// its own shows the system date and the range with "Press any key to return
// to Menu", and the menu follows (ReturnToMenu). Otherwise nothing happens.
void refuseRunOutsideDayNumbers(const SessionState& session, Platform& platform);

// True when every day the run set up in `session` may compute lies in the
// day numbers' range: the start, and the last month's end (a weekly table
// may reach six days past it).
bool runInDayNumberRange(const SessionState& session);

// The screen for a system date that no run can start from.
void showDateOutOfRange(Platform& platform, const CalendarDate& today);

// The screen for a STATES.DAT that holds no whole record: it says so, and
// waits for a key (the caller returns to the menu).
void showStatesFileTooShort(Platform& platform);

// Cuts placeName to its first 30 characters.
void limitPlaceName(SessionState& session);

// The notice for a rejected entry: shown on row 23 through nine tones, then
// erased.
void showInvalidEntry(Platform& platform);
