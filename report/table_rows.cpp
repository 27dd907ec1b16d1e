#include "report/table_rows.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/fixed/day_step.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/printer_codes.h"
#include "report/device_output.h"
#include "report/sun_cell.h"
#include "report/table_header.h"
#include "report/tip_output.h"
#include "tips/tip_lines.h"
#include "ui/rules.h"
#include "ui/run_questions.h"

namespace {

constexpr float rowsPerScreenPage = 11;
constexpr int noonMinutes = 720;
const char* const morePeriodsMark = "+";
const char* const morePeriodsNote = " + One more period in that half of the day, listed in the data formats";

// A computed text in its field: the texts the computations supply always have
// the field's width; any other is cut or filled with blanks so that the bars
// keep their columns.
std::string inField(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

// The mark of a half of the day that holds a period its slots have no room
// for (an own place's: a second major in the same half when the clock goes
// back, a third on a day of 25 hours), in the blank closing that half's cell.
std::string morePeriodsMarkOf(const SessionState& session, bool afternoon) {
    if (!session.ownPlace) return " ";
    for (const PeriodEvent& period : session.day.result.periods)
        if (!period.slot && (period.centre.minutes >= noonMinutes) == afternoon) return morePeriodsMark;
    return " ";
}

std::string dayRow(const SessionState& session) {
    std::string day = numberText(session.loop.dayOfMonth);
    day += session.loop.dayOfMonth < 10 ? "  " : " ";
    return barText + inField(day, 4) + weekdayName(static_cast<int>(session.loop.weekday)) + " " + inField(session.day.dayMark, 1) +
           barText + " " + inField(session.day.minorAmText, 5) + " " + inField(session.day.majorAmText, 5) +
           morePeriodsMarkOf(session, false) + barText + inField(session.day.minorPmText, 5) + " " +
           inField(session.day.majorPmText, 5) + morePeriodsMarkOf(session, true) + barText +
           sunCellText(session.day.sunriseText, session.day.sunsetText, session.day.sunsetSuffix) + barText +
           inField(session.day.moonriseText, 6) +
           " " + inField(session.day.moonUpText, 6) + " " + inField(session.day.moonDownText, 6) + barText;
}

// The row after a month's last day inside a weekly table, naming the month
// that follows.
std::string monthSeparatorRow(const SessionState& session) {
    return barText + monthName(static_cast<int>(session.loop.currentMonth)) + std::string(6, ' ') + barText + std::string(13, ' ') +
           barText + std::string(12, ' ') + barText + std::string(10, ' ') + barText + std::string(20, ' ') + barText;
}

void printLegends(SessionState& session, Platform& platform) {
    buildPeriodLegend(session);
    printLineToDevice(session, platform, session.loop.lineText);
    buildMarkLegend(session);
    printLineToDevice(session, platform, session.loop.lineText);
}

// After a row of a weekly table: the month's last day advances the month and,
// when more rows of this table follow, is followed by the separator row.
void handleMonthEnd(SessionState& session, Platform& platform) {
    if (session.loop.monthChangeState == 1 || session.loop.monthChangeState == 2) {
        session.loop.monthChangeState = 2;
        return;
    }
    if (session.loop.dayIndex < session.loop.monthLength) return;
    session.loop.monthChangeState = 1;
    advanceMonth(session);
    if (session.loop.dayIndex != session.loop.blockLastDay) {
        printLineToDevice(session, platform, monthSeparatorRow(session));
        // blockMonthLength stays: the rows that follow still count their day
        // of the month from the old month's length.
        seedMonth(session);
    }
}

// After the 11th row of a monthly table's screen page: the bottom rule, the
// legends and the prompt; on C the heading again on a fresh screen.
void endScreenPage(SessionState& session, Platform& platform) {
    session.loop.pageRowCount = 0;
    platform.screen.writeLine(session.loop.frameLine);
    printLegends(session, platform);
    askContinueOrMenu(session, platform);
    printTableHeader(session, platform);
}

}  // namespace

void renderTableRow(SessionState& session, Platform& platform) {
    session.loop.lineText = dayRow(session);
    if (session.ownPlace && session.day.result.periods.overflows()) session.day.morePeriodsMark = true;
    if (printing(session) && session.loop.dayIndex == session.loop.blockLastDay) {
        // The underlined last row closes the table on paper; the legend that
        // follows begins with the underline-off bytes.
        sendToPrinter(session, platform, underlineOn);
        printTableRow(session, platform);
        sendToPrinter(session, platform, underlineOff);
    } else {
        printTableRow(session, platform);
    }
}

void printTableRow(SessionState& session, Platform& platform) {
    if (!printing(session) && !weeklyRun(session)) {
        session.loop.pageRowCount = session.loop.pageRowCount + 1;
        platform.screen.writeLine(session.loop.lineText);
        if (session.loop.pageRowCount == rowsPerScreenPage) endScreenPage(session, platform);
        return;
    }
    printLineToDevice(session, platform, session.loop.lineText);
    if (weeklyRun(session)) handleMonthEnd(session, platform);
}

void closeTable(SessionState& session, Platform& platform) {
    if (!printing(session)) platform.screen.writeLine(session.loop.frameLine);
    session.loop.tablesOnPage = session.loop.tablesOnPage + 1;
    printLegends(session, platform);
    if (session.options.tipsWanted == 1) {
        nextTip(session, platform);
        printTipInTable(session, platform);
    }
    // Any shift counts: a zone may shift by half an hour (Lord Howe Island).
    if (session.day.dstInEffect != 0) printLineToDevice(session, platform, " Times adjusted for DST");
    if (session.day.dstChangeMark == 1) {
        printLineToDevice(session, platform, " * DST adjustment");
        session.day.dstChangeMark = 0;
    }
    if (session.day.morePeriodsMark) {
        printLineToDevice(session, platform, morePeriodsNote);
        session.day.morePeriodsMark = false;
    }
    if (printing(session)) {
        printLineToDevice(session, platform, "");
        printLineToDevice(session, platform, "");
    }
}
