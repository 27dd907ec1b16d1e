// report/table_rows.h: the day rows of the weekly and monthly tables, the
// month separator of weekly tables, the 11-row screen pages of monthly
// tables, and the lines that close a table.
#pragma once

struct SessionState;
struct Platform;

// Builds the current day's 70-column row in lineText and prints it; on the
// printer the table's last row (dayIndex = blockLastDay) is underlined.
void renderTableRow(SessionState& session, Platform& platform);

// Prints lineText as a table row; then, in weekly tables, notices the
// month's last day (monthChangeState, the separator row naming the next
// month), and on the screen ends a monthly page after its 11th row.
void printTableRow(SessionState& session, Platform& platform);

// Closes a table: the bottom rule on the screen, the two legends, the tip
// when tips are wanted, the daylight-saving notes, and on the printer two
// empty lines. Counts the table in tablesOnPage.
void closeTable(SessionState& session, Platform& platform);
