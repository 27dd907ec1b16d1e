// The program: the real platform on this terminal, then the main menu.

#include "app/main_menu.h"
#include "app/terminal_program.h"

int main() {
    return runOnTerminal("tables", [](SessionState& session, Platform& platform) { startUp(session, platform); });
}
