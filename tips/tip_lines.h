// tips/tip_lines.h: the week's tip, as the pieces that stand under a weekly
// table or on the daily page.
#pragma once

#include <string>
#include <vector>

struct SessionState;
struct Platform;

// One piece of a wrapped tip: the column it starts in (1-based) and its text.
struct TipPiece {
    int column;
    std::string text;
};

// Later pieces of a weekly tip stand in from column 7 on the screen, and so
// does what follows the tip there.
inline constexpr int tableTipColumn = 7;

// Moves tipWeek on to the next week (52 is followed by 1), reads that record
// of the chosen tip file and leaves "Tip: " (daily page) or " Tip: " (weekly
// table) and the record's 70 characters in lineText.
void nextTip(SessionState& session, Platform& platform);

// The daily page's tip: lineText wrapped to the width of frameLine, every
// piece from column 15, inside the page's frame.
std::vector<TipPiece> tipPiecesOnPage(const SessionState& session);

// The weekly table's tip: lineText wrapped to the width of frameLine; the
// first piece from column 1, the later ones from column 1 on paper and from
// tableTipColumn on the screen.
std::vector<TipPiece> tipPiecesInTable(const SessionState& session);
