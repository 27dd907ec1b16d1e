/*
 * Connects a run's events to the interactive screens, redrawing the frame and progress panel as a
 * day begins and handing printer and error questions on.
 */
#include "report/interactive_hooks.h"

#include "platform/platform.h"
#include "report/progress_panel.h"
#include "session/session.h"
#include "ui/error_recovery.h"
#include "ui/frames.h"
#include "ui/run_questions.h"

void InteractiveHooks::dayBegins(const SessionState& session, Platform& platform, long, long) {
    // A run that does not print leaves the screen untouched.
    if (!printing(session)) return;
    drawBoxFrame(platform.screen);
    showProgressPanel(session, platform.screen);
}

void InteractiveHooks::printerReady(SessionState& session, Platform& platform) { askPrinterReady(session, platform); }

void InteractiveHooks::failed(SessionState& session, Platform& platform, const DeviceError& error) {
    recoverFromError(session, platform, error);
}

InteractiveHooks& interactiveHooks() {
    // Built on the first call, then kept until the program exits.
    static InteractiveHooks hooks;
    return hooks;
}
