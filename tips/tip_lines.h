// tips/tip_lines.h: the week's tip, placed under a weekly table or on the
// daily page.
#pragma once

struct SessionState;
struct Platform;

// Moves tipWeek on to the next week (52 is followed by 1), reads that record
// of the chosen tip file and leaves "Tip: " (daily page) or " Tip: " (weekly
// table) and the record's 70 characters in lineText.
void nextTip(SessionState& session, Platform& platform);

// The daily page's tip: lineText wrapped to the width of frameLine; on the
// screen each piece from column 15 of its own row, the row not ended; on the
// printer each piece a line behind 14 blanks.
void printTipOnPage(SessionState& session, Platform& platform);

// The weekly table's tip: lineText wrapped to the width of frameLine; on the
// screen the first piece at the cursor and each piece followed by a move to
// column 7; on the printer each piece a line from column 1.
void printTipInTable(SessionState& session, Platform& platform);
