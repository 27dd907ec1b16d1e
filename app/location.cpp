#include "app/location.h"

#include <memory>
#include <string>

#include "app/places/ascii_text.h"
#include "app/places/place.h"
#include "session/session.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "platform/control_transfer.h"
#include "platform/line_input.h"
#include "platform/platform.h"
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

// The accuracy line's wording: "minute" for the preset and own places, which
// are the place itself, "minutes" for a state.
constexpr float accuracyWordingSingular = 1;
constexpr float accuracyWordingPlural = 2;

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

StatePlace askState(SessionState& session, Platform& platform, StatePosition position) {
    for (;;) {
        const std::string entry = readStateEntry(platform);
        if (entry.size() == 2) {
            std::optional<StateRecord> record = findStateRecord(session, platform, entry);
            if (record) return {upperCased(entry), position, std::move(record)};
        }
        showInvalidEntry(platform);
    }
}

void applyStateRecord(SessionState& session, const StateRecord& record, std::string_view code,
                      StatePosition position) {
    leaveOwnPlace(session);
    session.location.accuracyWording = accuracyWordingPlural;
    session.location.placeName = record.name;
    session.location.longitude = record.longitude;
    session.location.latitude = record.latitude;
    session.location.timeZone = static_cast<float>(record.timeZone);
    session.location.accuracyMinutes = static_cast<float>(record.accuracyMinutes);
    // Hawaii and Alaska lie far from any zone centre: their own position is kept.
    const std::string upper = upperCased(code);
    if (position == StatePosition::ZoneCentre && upper != "HI" && upper != "AK")
        applyZoneCentre(session.location.timeZone, session.location.longitude, session.location.latitude, session.location.accuracyMinutes);
}

std::optional<StateRecord> findStateRecord(SessionState& session, Platform& platform, std::string_view entry) {
    session.options.dataFileName = statesFileName;
    auto file = withRecovery(session, platform,
                             [&] { return platform.files.open(session.options.dataFileName, stateRecordSize); });
    std::uint64_t recordCount = withRecovery(session, platform, [&] { return file->length(); }) / stateRecordSize;
    while (recordCount == 0) {
        // No entry could ever match: instead of a prompt that cannot be left,
        // the user is told why (the interactive program then returns to the
        // menu); a retry looks at the file again.
        file.reset();
        reportFailure(session, platform, DeviceError{fileTooShort, std::string(statesFileName)});
        file = withRecovery(session, platform,
                            [&] { return platform.files.open(session.options.dataFileName, stateRecordSize); });
        recordCount = withRecovery(session, platform, [&] { return file->length(); }) / stateRecordSize;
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

void setUpStartDate(SessionState& session, CalendarDate start, int monthsInRun) {
    session.dates.startMonth = static_cast<float>(start.month);
    session.dates.startYear = static_cast<float>(start.year);
    session.dates.startDay = static_cast<float>(start.day);
    if (monthlyRun(session)) session.dates.startDay = 1;
    session.loop.currentMonth = session.dates.startMonth;
    session.loop.runMonth = session.dates.startMonth;
    session.loop.currentYear = session.dates.startYear;
    session.dates.monthsInRun = static_cast<float>(monthsInRun);
    // Not reduced past 12: 13 stands for January of the next year.
    session.dates.lastMonth = session.dates.startMonth + session.dates.monthsInRun - 1;
    session.loop.dayOfMonth = session.dates.startDay;
    session.loop.blockFirstDay = session.dates.startDay;
    session.loop.blockLastDay = session.dates.startDay + 6;
}

void setPresetLocation(SessionState& session) {
    leaveOwnPlace(session);
    session.location.placeName = "Indianapolis  Indiana";
    session.location.longitude = 86.11f;
    session.location.latitude = 39.42f;
    session.location.timeZone = 5;
    session.location.accuracyMinutes = 1;
    session.location.accuracyWording = accuracyWordingSingular;
}

void limitPlaceName(SessionState& session) {
    if (session.location.placeName.size() > longestPlaceName) session.location.placeName.resize(longestPlaceName);
}

void showInvalidEntry(Platform& platform) {
    writeLineAt(platform.screen, 23, 5, invalidEntryText);
    for (int round = 0; round < 3; ++round) soundRisingTones(platform.tone);
    platform.screen.moveTo(23, 5);
    platform.screen.write(std::string(invalidEntryText.size(), ' '));
}
