#include "report/tip_output.h"

#include <string>
#include <vector>

#include "session/session.h"
#include "platform/platform.h"
#include "report/device_output.h"
#include "tips/tip_lines.h"

namespace {

void putPieces(SessionState& session, Platform& platform, const std::vector<TipPiece>& pieces) {
    for (const TipPiece& piece : pieces) {
        if (printing(session)) {
            printLineToDevice(session, platform, std::string(static_cast<std::size_t>(piece.column - 1), ' ') + piece.text);
        } else {
            platform.screen.moveForwardTo(piece.column);
            platform.screen.write(piece.text);
        }
    }
}

}  // namespace

void printTipOnPage(SessionState& session, Platform& platform) { putPieces(session, platform, tipPiecesOnPage(session)); }

void printTipInTable(SessionState& session, Platform& platform) {
    putPieces(session, platform, tipPiecesInTable(session));
    if (onScreen(session) && platform.screen.cursorColumn() != 1) platform.screen.moveForwardTo(tableTipColumn);
}
