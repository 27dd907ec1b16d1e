// The program: the real platform on this terminal, then the main menu.

#include "app/main_menu.h"
#include "app/settings_file.h"
#include "app/terminal_program.h"

int main() {
    // The settings are read whole before the terminal is taken: a bad file
    // ends the program with one line and nothing of it applied.
    Settings settings;
    if (const auto badSettings = readUserSettings(settings)) return *badSettings;
    return runOnTerminal("tables",
                         [&](SessionState& session, Platform& platform) { startUp(session, platform, settings); });
}
