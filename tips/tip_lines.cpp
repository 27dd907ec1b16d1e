#include "tips/tip_lines.h"

#include <string>

#include "session/session.h"
#include "tips/tip_file.h"
#include "tips/word_wrap.h"

namespace {

constexpr float weeksInYear = 52;

// The wrap stops looking at position L + 1: the daily text is 75 characters,
// the weekly one 76, scanned up to 80.
constexpr int dailyLimit = 75;
constexpr int weeklyLimit = 80;

// The daily page's tip stands inside its frame, from column 15.
constexpr int pageTipColumn = 15;

}  // namespace

void nextTip(SessionState& session, Platform& platform) {
    session.loop.lineText = dailyLayout(session) ? "Tip: " : " Tip: ";
    session.loop.tipWeek = session.loop.tipWeek + 1;
    if (session.loop.tipWeek > weeksInYear) session.loop.tipWeek = session.loop.tipWeek - weeksInYear;
    session.loop.lineText += readTipRecord(session, platform, static_cast<int>(session.loop.tipWeek));
}

std::vector<TipPiece> tipPiecesOnPage(const SessionState& session) {
    std::vector<TipPiece> pieces;
    for (std::string& text : wrapPieces(session.loop.lineText, static_cast<int>(session.loop.frameLine.size()), dailyLimit))
        pieces.push_back({pageTipColumn, std::move(text)});
    return pieces;
}

std::vector<TipPiece> tipPiecesInTable(const SessionState& session) {
    const int laterColumn = printing(session) ? 1 : tableTipColumn;
    std::vector<TipPiece> pieces;
    for (std::string& text : wrapPieces(session.loop.lineText, static_cast<int>(session.loop.frameLine.size()), weeklyLimit))
        pieces.push_back({pieces.empty() ? 1 : laterColumn, std::move(text)});
    return pieces;
}
