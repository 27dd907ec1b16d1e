#include "app/command/command_line.h"

#include <chrono>
#include <stdexcept>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/command/best_command.h"
#include "app/command/command_hooks.h"
#include "app/command/now_command.h"
#include "app/command/places_command.h"
#include "app/command/table_command.h"
#include "app/command/tides_command.h"
#include "app/settings_file.h"
#include "platform/device_error.h"
#include "platform/exit_status.h"
#include "platform/reader_clock.h"
#include "platform/reader_language.h"
#include "platform/user_message.h"
#include "session/session.h"

namespace {

// The clock of LC_TIME's locale, or of the run's language where LC_TIME names
// none; twelve hours without a way to read a locale's data.
ClockHours localeClock(const CommandEnvironment& environment) {
    if (!environment.clockOfLocale) return ClockHours::twelve;
    const std::string timeLocale = timeLocaleName(environment.variable);
    const std::string bare = timeLocale.substr(0, timeLocale.find_first_of(".@"));
    return environment.clockOfLocale(bare.empty() || bare == "C" || bare == "POSIX" ? readerLanguage() : timeLocale);
}

}  // namespace

int runCommandLine(int argc, char** argv, const CommandEnvironment& environment) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The reader's clock and language first: every text that follows takes them.
    const ReaderOptions reader = readerOptionsOf(arguments);
    setUpReaderLanguage(reader.language.empty() ? environment.settings.language : reader.language,
                        programCatalogueFolder(), environment.variable);
    chooseReaderClock(reader.clock ? *reader.clock : environment.settings.clock.value_or(localeClock(environment)));
    ParsedArguments parsed;
    try {
        parsed = parseArguments(arguments, environment);
    } catch (const DeviceError& error) {
        // The states file, whose postal codes a town of --place may use.
        tellUser(commandMessageOf(SessionState{}, error));
        return exitStatus::noInput;
    }
    if (const auto* help = std::get_if<HelpText>(&parsed)) {
        std::fputs(help->text.c_str(), stdout);
        return exitStatus::success;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fputs(usage->text.c_str(), stderr);
        return exitStatus::usage;
    }
    if (const auto* places = std::get_if<PlacesRequest>(&parsed)) return runPlacesCommand(*places, environment.places);
    if (const auto* serve = std::get_if<ServeRequest>(&parsed)) {
        readyForEveryLanguage();  // each page in the language it asks for
        return environment.serve(*serve);
    }
    if (const auto* best = std::get_if<BestRequest>(&parsed))
        return runBestCommand(*best, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                              environment.tides, &environment.zones);
    if (const auto* now = std::get_if<NowRequest>(&parsed))
        return runNowCommand(*now, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                             environment.tides, &environment.zones);
    if (const auto* tides = std::get_if<TidesRequest>(&parsed)) {
        const TideStations* stations = nullptr;
        try {
            if (!environment.tides) throw std::runtime_error("no tide stations' database is at hand");
            stations = &environment.tides();
        } catch (const std::runtime_error& unread) {
            tellUser(unread.what());
            return exitStatus::noInput;
        }
        return runTidesCommand(*tides, *stations, environment.zones);
    }
    return runTableCommand(std::get<TableRequest>(parsed), environment.tides, &environment.zones);
}
