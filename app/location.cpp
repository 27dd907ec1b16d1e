#include "app/location.h"

#include <memory>
#include <string>

#include "app/ascii_text.h"
#include "app/own_place_location.h"
#include "app/place.h"
#include "app/session.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "platform/control_transfer.h"
#include "platform/line_input.h"
#include "platform/platform.h"
#include "tips/word_wrap.h"
#include "ui/error_recovery.h"
#include "ui/frames.h"
#include "ui/rising_tones.h"
#include "ui/screen_lines.h"

namespace {

// The entry starts after "State (XX) : " in column 18 and may run up to
// column 78, just inside the frame's right side.
constexpr int entryColumn = 5 + 13;
constexpr int maximumEntryLength = 78 - entryColumn + 1;

constexpr std::string_view invalidEntryText = "INVALID ENTRY! PLEASE RE-ENTER";

// Draws the prompt and returns the line typed after it.
std::string readStateEntry(Platform& platform) {
    TextScreen& screen = platform.screen;
    drawScreenFrame(screen);
    writeLineAt(screen, 12, 5, "Type the state postal code (Ex. IN=Indiana, etc.) and press ENTER.");
    screen.endLine();
    screen.moveTo(14, 5);
    screen.write("State (XX) : ");
    return readLineWithEcho(platform.keyboard, screen, maximumEntryLength);
}

}  // namespace

void askStateLocation(SessionState& session, Platform& platform, StatePosition position) {
    std::string code;
    std::optional<StateRecord> record;
    for (;;) {
        const std::string entry = readStateEntry(platform);
        if (entry.size() == 2) {
            record = findStateRecord(session, platform, entry);
            if (record) {
                code = upperCased(entry);
                break;
            }
        }
        showInvalidEntry(platform);
    }

    locateState(session, platform, *record, code, position);
}

void locateState(SessionState& session, Platform& platform, const StateRecord& record, std::string_view code,
                 StatePosition position) {
    applyStateRecord(session, record, code, position);
    setUpStartDate(session, platform, 1);
    // Whether a state keeps daylight saving time depends on the year (Indiana
    // from 2006 on), so it is decided once the start year is known.
    session.dstObserved = observesDaylightSaving(code, static_cast<int>(session.startYear)) ? 1 : 0;
    limitPlaceName(session);
}

void applyStateRecord(SessionState& session, const StateRecord& record, std::string_view code,
                      StatePosition position) {
    leaveOwnPlace(session);
    session.placeName = record.name;
    session.longitude = record.longitude;
    session.latitude = record.latitude;
    session.timeZone = static_cast<float>(record.timeZone);
    session.accuracyMinutes = static_cast<float>(record.accuracyMinutes);
    // Hawaii and Alaska lie far from any zone centre: their own position is kept.
    const std::string upper = upperCased(code);
    if (position == StatePosition::ZoneCentre && upper != "HI" && upper != "AK")
        applyZoneCentre(session.timeZone, session.longitude, session.latitude, session.accuracyMinutes);
}

std::optional<StateRecord> findStateRecord(SessionState& session, Platform& platform, std::string_view entry) {
    session.dataFileName = statesFileName;
    auto file = withRecovery(session, platform,
                             [&] { return platform.files.open(session.dataFileName, stateRecordSize); });
    const std::uint64_t recordCount = withRecovery(session, platform, [&] { return file->length(); }) / stateRecordSize;
    if (recordCount == 0) {
        // No entry could ever match: instead of a prompt that cannot be left,
        // the user is told why and the menu follows.
        file.reset();
        showStatesFileTooShort(platform);
        throw ReturnToMenu{};
    }

    const std::string wanted = upperCased(entry);
    for (std::uint64_t k = 1; k <= recordCount; ++k) {
        std::vector<std::uint8_t> bytes = withRecovery(session, platform, [&] { return file->readRecord(k); });
        bytes.resize(stateRecordSize);
        // Only the code is compared before the record is decoded, so that a
        // search through a large file stays quick.
        const std::string code = upperCased(std::string_view(reinterpret_cast<const char*>(bytes.data()), 2));
        if (code != wanted) continue;
        return decodeStateRecord(std::span<const std::uint8_t, stateRecordSize>(bytes.data(), stateRecordSize));
    }
    return std::nullopt;  // the file is closed as it goes out of scope
}

void showStatesFileTooShort(Platform& platform) {
    showErrorScreen(platform, {"The file named " + std::string(statesFileName) + " is too short for one record",
                               "Press any key to return to Menu"});
}

void applyZoneCentre(float timeZone, float& longitude, float& latitude, float& accuracyMinutes) {
    struct ZoneCentre {
        float timeZone, longitude, accuracyMinutes;
    };
    constexpr ZoneCentre centres[] = {{5, 75, 46}, {6, 88, 26}, {7, 100, 24}, {8, 120, 40}, {9, 135, 32}};
    for (const ZoneCentre& centre : centres) {
        if (centre.timeZone == timeZone) {
            longitude = centre.longitude;
            accuracyMinutes = centre.accuracyMinutes;
        }
    }
    latitude = 38;
}

void setUpStartDate(SessionState& session, Platform& platform, int monthsInRun) {
    const CalendarDate today = platform.date.today();
    session.startMonth = static_cast<float>(today.month);
    session.startYear = static_cast<float>(today.year);
    session.startDay = static_cast<float>(today.day);
    if (monthlyRun(session)) session.startDay = 1;
    session.currentMonth = session.startMonth;
    session.runMonth = session.startMonth;
    session.currentYear = session.startYear;
    session.monthsInRun = static_cast<float>(monthsInRun);
    // Not reduced past 12: 13 stands for January of the next year.
    session.lastMonth = session.startMonth + session.monthsInRun - 1;
    session.dayOfMonth = session.startDay;
    session.blockFirstDay = session.startDay;
    session.blockLastDay = session.startDay + 6;
}

void refuseRunOutsideDayNumbers(const SessionState& session, Platform& platform) {
    if (runInDayNumberRange(session)) return;
    showDateOutOfRange(platform, platform.date.today());
    throw ReturnToMenu{};
}

bool runInDayNumberRange(const SessionState& session) {
    const int startYear = static_cast<int>(session.startYear);
    const int startMonth = static_cast<int>(session.startMonth);
    const int startDay = static_cast<int>(session.startDay);
    if (!dateInDayNumberRange(startYear, startMonth, startDay)) return false;
    if (dailyRun(session)) return true;
    // The last month's last day; a weekly table may run six days past it.
    int year = startYear;
    int month = static_cast<int>(session.lastMonth);
    while (month > 12) {
        month -= 12;
        ++year;
    }
    int day = monthLengthOf(month, year);
    if (weeklyRun(session)) {
        day = 6;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return dateInDayNumberRange(year, month, day);
}

void showDateOutOfRange(Platform& platform, const CalendarDate& today) {
    const std::string month =
        today.month >= 1 && today.month <= 12 ? monthName(today.month) : std::to_string(today.month);
    showErrorScreen(platform, {"Today's date is " + std::to_string(today.day) + " " + month + " " +
                                   std::to_string(today.year) + ".",
                               "Tables can be made from 1 Mar 1900 to 25 Feb 2100 only.",
                               "Press any key to return to Menu"});
}

void locateOwnPlace(SessionState& session, Platform& platform, const Place& place) {
    applyPlace(place, session);
    setUpStartDate(session, platform, 2);
    limitPlaceName(session);
}

void limitPlaceName(SessionState& session) {
    // The name becomes the last piece of its 30-column wrap, which never looks
    // past position 31: its first 30 characters.
    session.placeName = wrapPieces(session.placeName, 30, 30).back();
}

void showInvalidEntry(Platform& platform) {
    writeLineAt(platform.screen, 23, 5, invalidEntryText);
    for (int round = 0; round < 3; ++round) soundRisingTones(platform.tone);
    platform.screen.moveTo(23, 5);
    platform.screen.write(std::string(invalidEntryText.size(), ' '));
}
