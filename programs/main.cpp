// The program: without arguments the real platform on this terminal, then
// the main menu; with arguments the command line. Either way the settings
// file is read first.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/command/command_line.h"
#include "app/main_menu.h"
#include "app/settings_file.h"
#include "app/sky_segments.h"
#include "platform/command_signals.h"
#include "platform/icu/icu_locale_data.h"
#include "platform/reader_clock.h"
#include "platform/user_message.h"
#include "programs/machine_tides.h"
#include "programs/serve_program.h"
#include "programs/terminal_program.h"

int main(int argc, char** argv) {
    useProgramSegmentFile();
    // The settings are read whole before the terminal is taken: a bad file
    // ends the program with one line and nothing of it applied.
    Settings settings;
    if (const auto badSettings = readUserSettings(settings)) return *badSettings;
    if (argc <= 1) {
        // The interactive program's own places follow the settings file's
        // clock alone, so that without a file its screens stay as they are.
        chooseReaderClock(settings.clock.value_or(ClockHours::twelve));
        return runOnTerminal("tables",
                             [&](SessionState& session, Platform& platform) { startUp(session, platform, settings); });
    }
    prepareCommandLineSignals();
    try {
        return runCommandLine(argc, argv,
                              {localToday(), settings, machineTimeZones(), [](const char* name) { return std::getenv(name); },
                               machinePlaces(),
                               [&](const ServeRequest& request) { return serveOnMachine(request, settings); },
                               [](const std::string& locale) { return localeClockHours(locale); },
                               machineTideStations});
    } catch (const std::exception& failure) {
        return tellUnhandledFailure(failure);
    }
}
