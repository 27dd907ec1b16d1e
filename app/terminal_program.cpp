#include "app/terminal_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/session.h"
#include "app/settings_file.h"
#include "platform/control_transfer.h"
#include "platform/delivery_notes.h"
#include "platform/terminal/local_date.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/zones/system_time_zones.h"

namespace {

// The status of a program that cannot start on this terminal.
constexpr int noUsableTerminalStatus = 1;

// The status of a program that failed in a way it did not foresee.
constexpr int unexpectedFailureStatus = 70;

// The status of a settings file the program cannot use (a configuration error).
constexpr int badSettingsStatus = 78;

// An environment variable, or null when unset or empty.
const char* environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

int runToEnd(DeliveryNotes& notes, const std::function<void(SessionState&, Platform&)>& start) {
    SessionState session;
    try {
        // The terminal is restored as this block is left, before any message
        // below is written.
        TerminalPlatform terminal(notes);
        start(session, terminal.platform());
        return 0;
    } catch (const EndProgram& end) {
        return end.exitStatus;
    } catch (const NoTerminal& refusal) {
        // Started from a script or a pipe: the tables come without one.
        std::fprintf(stderr, "quillmoor: %s; for tables without one, see: quillmoor table --help\n", refusal.what());
        return noUsableTerminalStatus;
    } catch (const TerminalRefused& refusal) {
        std::fprintf(stderr, "quillmoor: %s\n", refusal.what());
        return noUsableTerminalStatus;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quillmoor: %s\n", failure.what());
        return unexpectedFailureStatus;
    } catch (...) {
        std::fprintf(stderr, "quillmoor: unexpected failure\n");
        return unexpectedFailureStatus;
    }
}

}  // namespace

std::optional<int> readUserSettings(Settings& settings) {
    try {
        if (const auto location = settingsFileLocation(environmentVariable))
            settings = readSettingsFile(*location, machineTimeZones());
        return std::nullopt;
    } catch (const SettingsError& bad) {
        std::fprintf(stderr, "quillmoor: %s\n", bad.message.c_str());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quillmoor: the settings file cannot be read: %s\n", failure.what());
    }
    return badSettingsStatus;
}

int runOnTerminal(const std::string& printedWork, const std::function<void(SessionState&, Platform&)>& start) {
    DeliveryNotes notes(printedWork);
    const int status = runToEnd(notes, start);
    tellDeliveryNotes(notes);
    return status;
}

CalendarDate localToday() {
    LocalDate date;
    return date.today();
}

const TimeZoneDatabase& machineTimeZones() {
    static const SystemTimeZones zones;
    return zones;
}
