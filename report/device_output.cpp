#include "report/device_output.h"

#include <string>

#include "session/session.h"
#include "platform/platform.h"
#include "platform/printer_codes.h"
#include "ui/error_recovery.h"

void sendToPrinter(SessionState& session, Platform& platform, std::string_view bytes) {
    withRecovery(session, platform, [&] { platform.printer.send(bytes); });
}

void printLineToDevice(SessionState& session, Platform& platform, std::string_view text) {
    if (printing(session)) {
        std::string line(text);
        line += printerLineEnd;
        sendToPrinter(session, platform, line);
    } else {
        platform.screen.writeLine(text);
    }
}

void beginPrinterRun(SessionState& session, Platform& platform) {
    if (session.loop.printerRunUnfinished) {
        sendToPrinter(session, platform, underlineOff);
        sendToPrinter(session, platform, formFeed);
    }
    // Set before anything is sent: a line that fails part-way and is then
    // abandoned has already put ink on the page.
    session.loop.printerRunUnfinished = true;
}

void endPrinterRun(SessionState& session, Platform& platform) {
    sendToPrinter(session, platform, formFeed);
    session.loop.printerRunUnfinished = false;
    // The printout is complete only once the destination has taken its end
    // (a document's last bytes); a failure there is retried like any send.
    withRecovery(session, platform, [&] { platform.printer.finishJob(); });
    // Keys pressed while the printer worked were meant for no question yet.
    platform.keyboard.discardTypedAhead();
}
