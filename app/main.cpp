// The program: the real platform on this terminal, then the main menu.

#include <cstdio>
#include <exception>

#include "app/main_menu.h"
#include "app/session.h"
#include "platform/control_transfer.h"
#include "platform/terminal/terminal_platform.h"

namespace {

// The status of a program that failed in a way it did not foresee.
constexpr int unexpectedFailureStatus = 70;

}  // namespace

int main() {
    SessionState session;
    try {
        // The terminal is restored as this block is left, before any message
        // below is written.
        TerminalPlatform terminal;
        startUp(session, terminal.platform());
    } catch (const EndProgram& end) {
        return end.exitStatus;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quillmoor: %s\n", failure.what());
        return unexpectedFailureStatus;
    } catch (...) {
        std::fprintf(stderr, "quillmoor: unexpected failure\n");
        return unexpectedFailureStatus;
    }
}
