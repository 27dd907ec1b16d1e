// ORDER, the program the ordering screen hands over to: it prints the order
// form, then gives the user the main menu. It is built from the same parts
// as the program itself, so that handing back needs no program to be found
// and started: the menu that follows is this program's own, started afresh
// as the hand-over to ORDER left nothing of the last session.

#include "app/main_menu.h"
#include "app/order_form.h"
#include "app/settings_file.h"
#include "app/sky_segments.h"
#include "programs/terminal_program.h"

int main() {
    useProgramSegmentFile();
    // The menu that follows is the user's, with their settings.
    Settings settings;
    if (const auto badSettings = readUserSettings(settings)) return *badSettings;
    return runOnTerminal("order form", [&](SessionState& session, Platform& platform) {
        startUp(session, platform, settings, [&] { printOrderForm(session, platform); });
    });
}
