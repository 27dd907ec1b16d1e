#include "programs/terminal_program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "session/session.h"
#include "app/location.h"
#include "app/places/place_services.h"
#include "app/settings_file.h"
#include "app/places/state_record.h"
#include "app/places/town_index_store.h"
#include "platform/data_folders.h"
#include "platform/record_files.h"
#include "platform/gazetteer.h"
#include "platform/geonames/geonames_stamp.h"
#include "platform/loaded_module.h"
#include "platform/icu/icu_transliteration.h"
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

// ICU's transforms, built at the first text that asks for them: a name in
// plain ASCII or in code page 437's own letters never does.
class LatinOnFirstUse final : public Transliteration {
public:
    std::string latinAscii(std::string_view utf8) const override {
        static const IcuTransliteration latin;
        return latin.latinAscii(utf8);
    }
};

// Each service is made at its first use: the towns' index and ICU's
// transforms take a few milliseconds that a run without a town need not wait.
// libgeonames (in its module) is loaded only to make the index afresh or to
// read a town's translation.
class MachinePlaces final : public PlaceServices {
public:
    const TownIndex& towns() const override {
        static const TownIndex index = [this] {
            std::vector<std::filesystem::path> built;
            if (const auto file = findDataFile(townIndexFileName, programDataFolders(), [](const std::filesystem::path& p) {
                    std::error_code failure;
                    return std::filesystem::is_regular_file(p, failure);
                }))
                built.push_back(*file);
            return townIndexOf(
                geonamesStamp(), [] () -> const Gazetteer& { return gazetteer(); },
                [this]() -> const Transliteration& { return latin(); }, built, cachedTownIndexPath(environmentVariable));
        }();
        return index;
    }
    std::string townNameIn(const Town& town, std::string_view language) const override {
        return gazetteer().nameIn(town, language);
    }
    const Transliteration& latin() const override {
        static const LatinOnFirstUse latin;
        return latin;
    }
    std::span<const StateRecord> states() const override {
        // A failure is thrown again at the next query.
        static const std::vector<StateRecord> records = [] {
            DirectoryRecordFiles files(programDataFolders());
            return readStateRecords(*files.open(std::string(statesFileName), stateRecordSize));
        }();
        return records;
    }

private:
    // libgeonames' towns, from their module (platform/geonames).
    static const Gazetteer& gazetteer() {
        static const std::unique_ptr<const Gazetteer> source(
            moduleFunction<Gazetteer*()>("geonames", "quillmoor_new_gazetteer")());
        return *source;
    }
};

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
    } catch (const std::exception& failure) {
        return tellUnhandledFailure(failure);
    } catch (...) {
        tellUser("unexpected failure");
        return exitStatus::software;
    }
}

}  // namespace

std::optional<int> readUserSettings(Settings& settings) {
    try {
        if (const auto location = settingsFileLocation(environmentVariable))
            settings = readSettingsFile(*location, machineTimeZones(), machinePlaces());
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

const PlaceServices& machinePlaces() {
    static const MachinePlaces places;
    return places;
}

const TimeZoneDatabase& machineTimeZones() {
    static const SystemTimeZones zones;
    return zones;
}
