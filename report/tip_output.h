// report/tip_output.h: the week's tip placed on the daily page or under a
// weekly table.
#pragma once

struct SessionState;
struct Platform;

// The daily page's tip (tipPiecesOnPage): on the printer each piece a line
// behind the blanks before its column; on the screen each piece from its
// column on the cursor's row (the next row when the cursor is past it), the
// row not ended.
void printTipOnPage(SessionState& session, Platform& platform);

// The weekly table's tip (tipPiecesInTable), placed as on the page; on the
// screen the cursor is then left in column 7 of the next row.
void printTipInTable(SessionState& session, Platform& platform);
