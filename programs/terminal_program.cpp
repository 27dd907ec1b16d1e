#include "programs/terminal_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "session/session.h"
#include "app/settings_file.h"
#include "platform/control_transfer.h"
#include "platform/delivery_notes.h"
#include "platform/exit_status.h"
#include "platform/user_message.h"
#include "platform/terminal/local_date.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/zones/system_time_zones.h"

namespace {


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
        tellUser(std::string(refusal.what()) + "; for tables without one, see: quillmoor table --help");
        return exitStatus::failure;
    } catch (const TerminalRefused& refusal) {
        tellUser(refusal.what());
        return exitStatus::failure;
    } catch (const std::bad_alloc&) {
        tellUser("out of memory");
        return exitStatus::software;
    } catch (const std::exception& failure) {
        tellUser(failure.what());
        return exitStatus::software;
    } catch (...) {
        tellUser("unexpected failure");
        return exitStatus::software;
    }
}

}  // namespace

std::optional<int> readUserSettings(Settings& settings) {
    try {
        if (const auto location = settingsFileLocation(environmentVariable))
            settings = readSettingsFile(*location, machineTimeZones());
        return std::nullopt;
    } catch (const SettingsError& bad) {
        tellUser(bad.message);
    } catch (const std::exception& failure) {
        tellUser(std::string("the settings file cannot be read: ") + failure.what());
    }
    return exitStatus::config;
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
