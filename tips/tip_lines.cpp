#include "tips/tip_lines.h"

#include <string>

#include "app/session.h"
#include "platform/platform.h"
#include "tips/tip_file.h"
#include "tips/word_wrap.h"
#include "ui/error_recovery.h"

namespace {

constexpr float weeksInYear = 52;

// The wrap stops looking at position L + 1: the daily text is 75 characters,
// the weekly one 76, scanned up to 80.
constexpr int dailyLimit = 75;
constexpr int weeklyLimit = 80;

// The daily page's tip stands inside its frame, from column 15.
constexpr int pageTipColumn = 15;
// Later pieces of a weekly tip stand in from column 7 on the screen.
constexpr int tableTipColumn = 7;

// One piece as one printed line, through the error recovery.
void printPiece(SessionState& session, Platform& platform, const std::string& line) {
    const std::string bytes = line + "\r\n";
    withRecovery(session, platform, [&] { platform.printer.send(bytes); });
}

}  // namespace

void nextTip(SessionState& session, Platform& platform) {
    session.lineText = dailyLayout(session) ? "Tip: " : " Tip: ";
    session.tipWeek = session.tipWeek + 1;
    if (session.tipWeek > weeksInYear) session.tipWeek = session.tipWeek - weeksInYear;
    session.lineText += readTipRecord(session, platform, static_cast<int>(session.tipWeek));
}

void printTipOnPage(SessionState& session, Platform& platform) {
    const auto width = static_cast<int>(session.frameLine.size());
    for (const std::string& piece : wrapPieces(session.lineText, width, dailyLimit)) {
        if (printing(session)) {
            printPiece(session, platform, std::string(pageTipColumn - 1, ' ') + piece);
        } else {
            platform.screen.moveForwardTo(pageTipColumn);
            platform.screen.write(piece);
        }
    }
}

void printTipInTable(SessionState& session, Platform& platform) {
    const auto width = static_cast<int>(session.frameLine.size());
    for (const std::string& piece : wrapPieces(session.lineText, width, weeklyLimit)) {
        if (printing(session)) {
            printPiece(session, platform, piece);
        } else {
            platform.screen.write(piece);
            if (platform.screen.cursorColumn() != 1) platform.screen.moveForwardTo(tableTipColumn);
        }
    }
}
