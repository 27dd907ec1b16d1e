#include "report/day_loop.h"

#include <cmath>
#include <cstddef>

#include "session/session.h"
#include "astro/calendar.h"
#include "astro/fixed/day_step.h"
#include "platform/platform.h"
#include "report/daily_page.h"
#include "report/device_output.h"
#include "report/table_header.h"
#include "report/table_rows.h"
#include "ui/rules.h"
#include "ui/run_hooks.h"
#include "ui/run_questions.h"

namespace {

// A daily run's page is its whole run: it leaves the loops at once.
struct RunComplete {};

constexpr std::size_t tableRuleLength = 70;
constexpr std::size_t dailyRuleLength = 43;

// The calendar month 1..12 that the month counter stands for. A run of the
// menus counts at most to 13 (January of the next year, which the day number
// takes as month 1 as well); a longer run from the command line counts on
// past it.
int calendarMonthOf(float runMonth) { return (static_cast<int>(runMonth) - 1) % 12 + 1; }

// True once the table just closed holds the last day the run asks for
// (dayNumber already counts the day after that table).
bool lastDayOfRunPrinted(const SessionState& session) {
    return session.dates.lastDayOfRun != 0 && session.loop.dayNumber > session.dates.lastDayOfRun;
}

// The run's text tables and counters.
void initialiseRun(SessionState& session) {
    session.loop.frameLine = doubleRule(dailyLayout(session) ? dailyRuleLength : tableRuleLength);
    session.loop.tablesOnPage = 0;
    session.loop.pageRowCount = 0;
    session.loop.tipWeek = 0;
    session.loop.daysDone = 0;
    // What one day hands to the next (the mark, the moon texts that look back
    // at the previous day, the change note, the month change) starts as at
    // program start, so that a run prints the same whatever run came before.
    clearCarriedDayResults(session);
    session.loop.monthChangeState = 0;
}

// One day: its computations in their fixed order, then its page or row. A
// daily run is complete with its one page.
void renderDay(SessionState& session, Platform& platform, RunHooks& hooks) {
    session.loop.dayOfMonth = session.loop.dayIndex > session.loop.blockMonthLength
                                  ? session.loop.dayIndex - session.loop.blockMonthLength
                                  : session.loop.dayIndex;
    beginDay(session);
    hooks.dayBegins(session, platform, session.loop.daysDone, session.dates.daysInRun);
    computeDayResults(session);
    ++session.loop.daysDone;
    if (dailyRun(session)) {
        if (printing(session))
            printDailyPage(session, platform);
        else
            showDailyPage(session, platform);
        throw RunComplete{};
    }
    renderTableRow(session, platform);
    handOverToNextDay(session);
}

// The days of one table block; the last day is fixed when the block starts.
void renderBlock(SessionState& session, Platform& platform, RunHooks& hooks) {
    const float lastDay = session.loop.blockLastDay;
    for (session.loop.dayIndex = session.loop.blockFirstDay; session.loop.dayIndex <= lastDay;
         session.loop.dayIndex = session.loop.dayIndex + 1)
        renderDay(session, platform, hooks);
}

// The tables of one month iteration, up to its month end.
void renderMonth(SessionState& session, Platform& platform, RunHooks& hooks) {
    session.loop.dayNumber = computeDayNumber(calendarMonthOf(session.loop.runMonth), static_cast<int>(session.loop.currentYear),
                                         static_cast<int>(session.dates.startDay));
    if (!dailyRun(session)) printTableHeader(session, platform);
    seedMonth(session);
    session.loop.blockMonthLength = session.loop.monthLength;
    if (monthlyRun(session)) {
        session.loop.blockFirstDay = 1;
        session.loop.blockLastDay = session.loop.monthLength;
        session.loop.pageRowCount = 0;
    }
    if (dailyRun(session)) session.loop.blockLastDay = session.loop.monthLength;

    for (;;) {
        renderBlock(session, platform, hooks);
        closeTable(session, platform);
        if (monthlyRun(session)) return;
        if (session.loop.monthChangeState != 0) {
            // The month ended in this block or with its last day: the next
            // month iteration starts on the day after this table's last day.
            session.loop.monthChangeState = 0;
            session.loop.blockFirstDay = session.loop.blockLastDay - session.loop.blockMonthLength + 1;
            session.loop.blockLastDay = session.loop.blockFirstDay + 6;
            session.dates.startDay = session.loop.blockFirstDay;
            return;
        }
        if (lastDayOfRunPrinted(session)) return;
        session.loop.blockFirstDay = session.loop.blockLastDay + 1;
        session.loop.blockLastDay = session.loop.blockFirstDay + 6;
        if (onScreen(session)) askContinueOrMenu(session, platform);
        printTableHeader(session, platform);
    }
}

}  // namespace

void runDays(SessionState& session, Platform& platform, RunHooks& hooks) {
    const HooksInUse inUse(session, hooks);
    initialiseRun(session);
    session.loop.tipWeek = std::floor(session.dates.startMonth * 4.25f) - 4 + std::floor(session.loop.blockFirstDay / 7);
    if (printing(session)) {
        hooks.printerReady(session, platform);
        beginPrinterRun(session, platform);
    }
    try {
        const float lastMonth = session.dates.lastMonth;
        for (session.loop.runMonth = session.dates.startMonth; session.loop.runMonth <= lastMonth;
             session.loop.runMonth = session.loop.runMonth + 1) {
            renderMonth(session, platform, hooks);
            if (onScreen(session)) askContinueOrMenu(session, platform);
            if (monthlyRun(session)) advanceMonth(session);
            if (lastDayOfRunPrinted(session)) break;
        }
    } catch (const RunComplete&) {
        return;  // the daily page has ended its run
    }
    if (printing(session)) endPrinterRun(session, platform);
}
